/*
 * Asks AdManager for the elapsed time on each call and keeps no copy of it.
 */
#include "framework/conditions/IntervalFromLastRewardAdSuccessCondition.h"

#include "framework/ads/AdManager.h"

namespace Orvane::Conditions {

platform::TimeSpan IntervalFromLastRewardAdSuccessCondition::Measure() const {
  return Ads::AdManager::Instance().GetTimeSpanFromLastRewardSuccess();
}

}  // namespace Orvane::Conditions
