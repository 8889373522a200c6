#pragma once

#include <optional>
#include <string>

namespace platform {

/// The platform a device reports. The desktop build stands in for one of
/// the phone platforms (a build setting), so the services that pick per
/// platform (ad units, store links) behave as they would on that phone.
enum class RuntimePlatform { Unknown = 0, Android = 1, IPhonePlayer = 2, LinuxPlayer = 3 };

/// Which platform this run reports.
class RuntimePlatformInfo {
 public:
  /// The stand-in phone platform of the build, unless a test set another.
  static RuntimePlatform Running();
  /// Overrides the answer (nothing restores the build setting). For tests.
  static void SetRunningForTests(std::optional<RuntimePlatform> platform);
  /// "Android", "IPhonePlayer", "LinuxPlayer" or "Unknown".
  static std::string Name(RuntimePlatform platform);
  /// The platform of a name; Unknown for any other text.
  static RuntimePlatform Parse(const std::string& name);
};

}  // namespace platform
