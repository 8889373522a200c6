#pragma once

#include "framework/ads/AdMediation.h"

namespace Orvane::Ads {

/// The ad units of the MoPub family. No MoPub SDK ships with the game, so
/// this adapter drives nothing: with it chosen no ad ever loads.
class MopubWaterfallAdMediation final : public AdMediation {
 public:
  explicit MopubWaterfallAdMediation(platform::RuntimePlatform platform)
      : AdMediation(AdMediationType::MopubWaterfall, platform) {}
  void InitSdk() override {}
};

}  // namespace Orvane::Ads
