/*
 * Reads the elapsed time from AdManager on every ask, so a newly closed interstitial counts at
 * once.
 */
#include "framework/conditions/IntervalFromLastInterstitialAdCondition.h"

#include "framework/ads/AdManager.h"

namespace Orvane::Conditions {

platform::TimeSpan IntervalFromLastInterstitialAdCondition::Measure() const {
  return Ads::AdManager::Instance().GetTimeSpanFromLastInterstitial();
}

}  // namespace Orvane::Conditions
