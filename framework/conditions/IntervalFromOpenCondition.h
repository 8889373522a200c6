#pragma once

#include "framework/conditions/IntervalCondition.h"

namespace Orvane::Conditions {

/// The game clock (scaled seconds since the app started) held against the
/// span in seconds, as floats.
class IntervalFromOpenCondition final : public IntervalCondition {
 public:
  explicit IntervalFromOpenCondition(SerialTimeSpan s = SerialTimeSpan::Zero(),
                                     Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : IntervalCondition(s, op) {}
  bool IsSatisfied() const override;

 protected:
  platform::TimeSpan Measure() const override;
  const char* TypeName() const override { return "IntervalFromOpenCondition"; }
};

}  // namespace Orvane::Conditions
