#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

/// The client for tests: canned answers by address, every address asked for
/// recorded. An address without an answer fails like a refused connection.
class FakeHttpClient : public HttpClient {
 public:
  HttpResponse Get(const std::string& url, double /*timeoutSeconds*/, std::size_t maxBytes) override {
    std::lock_guard lock(mutex_);
    urls_.push_back(url);
    auto it = answers_.find(url);
    if (it == answers_.end()) return HttpResponse{false, 0, {}, "connection refused"};
    HttpResponse r = it->second;
    if (r.ok && r.body.size() > maxBytes) return HttpResponse{false, r.status, {}, "the answer is too large"};
    return r;
  }
  /// Answers `url` with a 200 and this body from now on.
  void Serve(const std::string& url, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[url] = HttpResponse{true, 200, std::move(body), {}};
  }
  /// Answers `url` with this response from now on.
  void Answer(const std::string& url, HttpResponse response) {
    std::lock_guard lock(mutex_);
    answers_[url] = std::move(response);
  }
  /// Every address asked for, oldest first.
  std::vector<std::string> urls() const {
    std::lock_guard lock(mutex_);
    return urls_;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, HttpResponse> answers_;
  std::vector<std::string> urls_;
};

}  // namespace platform
