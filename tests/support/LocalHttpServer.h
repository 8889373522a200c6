#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A tiny HTTP/1.0 server on 127.0.0.1 for tests: it answers GETs from a
/// table of paths, can take its time over each answer like a slow server,
/// and can be told to hold every connection open without a word, like a
/// server that hangs.
class LocalHttpServer {
 public:
  LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 16);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Loop(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  /// Serves `body` with `status` at `path` from now on.
  void Serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    routes_[path] = {status, std::move(body)};
  }
  /// Waits this long before each answer.
  void SetDelay(std::chrono::milliseconds delay) { delayMs_ = delay.count(); }
  /// When true, connections are accepted and then never answered.
  void SetSilent(bool silent) { silent_ = silent; }
  /// The address of a path on this server.
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  /// How many requests reached the server.
  int requests() const { return requests_; }
  /// The paths (with their query strings) of the requests answered so far, oldest first.
  std::vector<std::string> paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  struct Route {
    int status;
    std::string body;
  };

  void Loop() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      ++requests_;
      if (silent_) {
        held_.push_back(fd);
        continue;
      }
      const std::string path = ReadPath(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load()));
      Answer(fd, path);
      close(fd);
    }
  }

  static std::string ReadPath(int fd) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    const auto start = request.find(' ') + 1;
    return request.substr(start, request.find(' ', start) - start);
  }

  void Answer(int fd, const std::string& path) {
    Route route{404, "not found"};
    {
      std::lock_guard lock(mutex_);
      paths_.push_back(path);
      const auto query = path.find('?');
      auto it = routes_.find(path.substr(0, query));
      if (it != routes_.end()) route = it->second;
    }
    std::string head = "HTTP/1.0 " + std::to_string(route.status) + " X\r\nContent-Length: " +
                       std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string all = head + route.body;
    size_t sent = 0;
    while (sent < all.size()) {
      ssize_t n = send(fd, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> silent_{false};
  std::atomic<long long> delayMs_{0};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> paths_;
  std::vector<int> held_;
};
