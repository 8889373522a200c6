/*
 * Joins two waiting times under All, so both must have passed.
 */
#include "framework/conditions/DefaultConditionFactory.h"

#include "framework/conditions/ConditionFactory.h"

namespace Orvane::Conditions {

ConditionPtr DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds() {
  using Op = Calculator::CompareOperation;
  // The measured time stands on the left, so 30 s passes and 29 s does not.
  return ConditionFactory::All({ConditionFactory::IntervalFromLastInterstitialAd(30.0f, Op::GreaterThanOrEqualTo),
                                ConditionFactory::IntervalFromLastRewardAdSuccess(30.0f, Op::GreaterThanOrEqualTo)});
}

}  // namespace Orvane::Conditions
