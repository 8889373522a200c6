#pragma once

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// The show conditions the ad manager starts with.
class DefaultConditionFactory {
 public:
  /// At least 30 s since the last interstitial closed and at least 30 s since
  /// the last rewarded video paid out: a player who just watched a video for
  /// coins is not shown another ad straight away.
  static ConditionPtr CreateDefaultConditionToShowInterstitalAds();
};

}  // namespace Orvane::Conditions
