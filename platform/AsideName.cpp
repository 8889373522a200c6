/*
 * Builds and recognises the names of set-aside data through one shared marker.
 */
#include "platform/AsideName.h"

#include <ctime>

#include "platform/Clock.h"

namespace platform {
namespace {
constexpr const char* kMarker = ".corrupt-";
}

std::string AsideName::For(const std::string& name) {
  const std::time_t t = std::chrono::system_clock::to_time_t(Clock::Current().Now());
  // gmtime_r gives UTC, so the stamp does not depend on the device's time zone.
  std::tm tm{};
  gmtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
  return name + kMarker + stamp;
}

bool AsideName::IsAside(const std::string& name) { return name.find(kMarker) != std::string::npos; }

}  // namespace platform
