#include "platform/desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {
namespace {
// The handler runs on its own; a small waiter collects its exit so no zombie
// is left behind for every address opened, without touching how the rest of
// the program waits for its children.
void ReapWhenDone(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}
}  // namespace

std::string DesktopUrlOpener::DesktopAddress(const std::string& url) {
  // A desktop has no store app; the store's web page shows the same listing.
  static const std::string kMarket = "market://details?id=";
  if (url.rfind(kMarket, 0) == 0) return "https://play.google.com/store/apps/details?id=" + url.substr(kMarket.size());
  return url;
}

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsAllowedScheme(url)) {
    engine::Log::Warning("Refused to open an address with an unsupported scheme");
    return false;
  }
  std::string program = program_;
  std::string address = DesktopAddress(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    engine::Log::Warning("The address cannot be opened: " + program + ": " + std::strerror(rc));
    return false;
  }
  ReapWhenDone(pid);
  return true;
}

}  // namespace platform
