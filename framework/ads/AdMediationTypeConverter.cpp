/*
 * Turns a mediation type's name into its enum value, ignoring case, spaces, underscores and
 * hyphens; unknown text gives MopubWaterfall.
 */
#include "framework/ads/AdMediationTypeConverter.h"

#include <cctype>

namespace Orvane::Ads {

AdMediationType AdMediationTypeConverter::ConvertToAdMediationType(const std::string& text) {
  std::string folded;
  for (char c : text) {
    if (c == ' ' || c == '_' || c == '-') continue;
    // The unsigned cast matters because tolower is undefined for negative char values.
    folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (folded == "mopubwaterfall") return AdMediationType::MopubWaterfall;
  if (folded == "applovinmax") return AdMediationType::ApplovinMax;
  return AdMediationType::MopubWaterfall;
}

}  // namespace Orvane::Ads
