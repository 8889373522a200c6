#pragma once

#include <string>

#include "framework/ads/AdMediationType.h"

namespace Orvane::Ads {

/// Reads a mediation type from text (the remote "ad_mediation" value).
class AdMediationTypeConverter {
 public:
  /// "ApplovinMax" in any letter case, with spaces, "_" or "-" anywhere,
  /// gives ApplovinMax; anything else gives MopubWaterfall.
  static AdMediationType ConvertToAdMediationType(const std::string& text);
};

}  // namespace Orvane::Ads
