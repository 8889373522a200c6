/*
 * Plugs the time since the last interstitial into the base class, which compares it with the span.
 */
#pragma once

#include "framework/conditions/IntervalCondition.h"

namespace Orvane::Conditions {

/// Time since the last interstitial closed.
class IntervalFromLastInterstitialAdCondition final : public IntervalCondition {
 public:
  explicit IntervalFromLastInterstitialAdCondition(SerialTimeSpan s = SerialTimeSpan::Zero(),
                 Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : IntervalCondition(s, op) {}

 protected:
  platform::TimeSpan Measure() const override;
  // The base's ToString does not use this name, so logs show "[IntervalCondition...".
  const char* TypeName() const override { return "IntervalFromLastInterstitialAdCondition"; }
};

}  // namespace Orvane::Conditions
