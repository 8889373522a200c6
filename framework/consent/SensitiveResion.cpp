/*
 * Answers whether a region code is on a fixed list. The list becomes a set on first use, and both
 * checks look codes up in that set, one of them with the device's own code.
 */
#include "framework/consent/SensitiveResion.h"

#include "platform/DeviceLocale.h"

namespace Orvane::Consent {

const std::vector<std::string>& SensitiveResion::ListedRegions() {
  static const std::vector<std::string> listed = {
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
      "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
      "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
      "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG", "GI", "NO", "IS",
      "CH"};
  return listed;
}

const std::set<std::string>& SensitiveResion::SensitiveRegions() {
  // Built once, on the first call; the set folds the repeated GI into one entry.
  static const std::set<std::string> regions(ListedRegions().begin(), ListedRegions().end());
  return regions;
}

bool SensitiveResion::IsSensitive(const std::string& regionCode) { return SensitiveRegions().count(regionCode) > 0; }

bool SensitiveResion::IsInSensitiveRegion() { return IsSensitive(platform::DeviceLocale::RegionCode()); }

}  // namespace Orvane::Consent
