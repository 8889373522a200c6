/*
 * Finds the region code from a forced value or, failing that, from the environment's locale names.
 * The forced value is shared state behind one mutex.
 */
#include "platform/DeviceLocale.h"

#include <cctype>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {
std::mutex gMutex;
std::string gOverride;
}  // namespace

std::string DeviceLocale::RegionOfLocale(const std::string& locale) {
  const auto underscore = locale.find('_');
  // Two characters must follow the underscore: "de_D" gives 2 + 3 > 4, hence empty.
  if (underscore == std::string::npos || underscore + 3 > locale.size()) return {};
  std::string code = locale.substr(underscore + 1, 2);
  for (char& c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return code;
}

std::string DeviceLocale::RegionCode() {
  {
    std::lock_guard lock(gMutex);
    if (!gOverride.empty()) return gOverride;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides: with LC_ALL=C the result is empty even if LANG names a
    // region.
    if (value && *value) return RegionOfLocale(value);
  }
  return {};
}

void DeviceLocale::SetRegionOverride(const std::string& code) {
  std::lock_guard lock(gMutex);
  gOverride = code;
}

bool DeviceLocale::IsRegionOverridden() {
  std::lock_guard lock(gMutex);
  return !gOverride.empty();
}

}  // namespace platform
