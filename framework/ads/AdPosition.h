#pragma once

namespace Orvane::Ads {

/// Where a banner sits on the screen.
enum class AdPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  BottomLeft = 4,
  BottomCenter = 5,
  BottomRight = 6,
};

}  // namespace Orvane::Ads
