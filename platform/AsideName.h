#pragma once

#include <string>

namespace platform {

/// Names for stored data that could not be read and is kept aside instead of
/// being thrown away, so that a player's support request can still recover it.
class AsideName {
 public:
  /// "<name>.corrupt-<UTC timestamp>", the timestamp "yyyyMMddTHHmmssZ" from Clock::Current().
  static std::string For(const std::string& name);
  /// True for a name made by For.
  static bool IsAside(const std::string& name);
};

}  // namespace platform
