#pragma once

namespace Orvane::Ads {

/// The ad network family an ad-unit set belongs to.
enum class AdMediationType : int { MopubWaterfall = 0, ApplovinMax = 10 };

}  // namespace Orvane::Ads
