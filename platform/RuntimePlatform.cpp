/*
 * Answers which platform this run reports: the override if one is set, else the build setting
 * parsed into an enum value.
 */
#include "platform/RuntimePlatform.h"

#include "BuildSettings.h"

namespace platform {
namespace {
std::optional<RuntimePlatform> gOverride;
}  // namespace

RuntimePlatform RuntimePlatformInfo::Running() {
  if (gOverride) return *gOverride;
  // Parsed on the first call without an override and kept for the rest of the run.
  static const RuntimePlatform standIn = Parse(build_settings::kStandInPlatform);
  return standIn;
}

void RuntimePlatformInfo::SetRunningForTests(std::optional<RuntimePlatform> platform) { gOverride = platform; }

std::string RuntimePlatformInfo::Name(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::Unknown: break;
  }
  return "Unknown";
}

RuntimePlatform RuntimePlatformInfo::Parse(const std::string& name) {
  for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxPlayer}) {
    // Reuses Name, so the spellings live in one place; case counts, so "android" gives Unknown.
    if (Name(p) == name) return p;
  }
  return RuntimePlatform::Unknown;
}

}  // namespace platform
