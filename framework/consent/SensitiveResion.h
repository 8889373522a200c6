#pragma once

#include <set>
#include <string>
#include <vector>

namespace Orvane::Consent {

/// The regions whose players are asked for consent before any data is processed.
class SensitiveResion {
 public:
  /// The region codes, in their listed order (one appears twice).
  static const std::vector<std::string>& ListedRegions();
  /// The set of codes.
  static const std::set<std::string>& SensitiveRegions();
  /// True when the device's region code is in the set (exact, letter case included).
  static bool IsInSensitiveRegion();
  /// True when this code is in the set.
  static bool IsSensitive(const std::string& regionCode);
};

}  // namespace Orvane::Consent
