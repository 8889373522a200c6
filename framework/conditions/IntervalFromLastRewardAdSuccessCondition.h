/*
 * Plugs the time since the last rewarded payout into the base class, which does the comparing.
 */
#pragma once

#include "framework/conditions/IntervalCondition.h"

namespace Orvane::Conditions {

/// Time since the last rewarded video paid out.
class IntervalFromLastRewardAdSuccessCondition final : public IntervalCondition {
 public:
  // The default comparison means "at most"; a waiting time needs GreaterThanOrEqualTo.
  explicit IntervalFromLastRewardAdSuccessCondition(SerialTimeSpan s = SerialTimeSpan::Zero(),
                 Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : IntervalCondition(s, op) {}

 protected:
  platform::TimeSpan Measure() const override;
  const char* TypeName() const override { return "IntervalFromLastRewardAdSuccessCondition"; }
};

}  // namespace Orvane::Conditions
