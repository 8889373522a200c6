#pragma once

#include <string>

namespace platform {

/// The device's region, as the locale library of a phone reports it: a
/// two-letter code such as "DE". On the desktop it comes from --region, else
/// from LC_ALL, LC_MESSAGES or LANG ("de_DE.UTF-8" gives "DE").
class DeviceLocale {
 public:
  /// The two-letter region code, upper case; empty when none can be told.
  static std::string RegionCode();
  /// Forces the region (empty: back to the environment).
  static void SetRegionOverride(const std::string& code);
  /// True while a region is forced.
  static bool IsRegionOverridden();
  /// The region part of a locale name ("de_DE.UTF-8" → "DE"); empty when it has none.
  static std::string RegionOfLocale(const std::string& locale);
};

}  // namespace platform
