/*
 * Supplies the time since install as the measured side; the base class does the comparison with
 * the span.
 */
#pragma once

#include "framework/conditions/IntervalCondition.h"

namespace Orvane::Conditions {

/// Time since the first login.
class IntervalFromInstallCondition final : public IntervalCondition {
 public:
  // With both defaults the condition holds only for a measured time of at most zero.
  explicit IntervalFromInstallCondition(SerialTimeSpan s = SerialTimeSpan::Zero(),
                 Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : IntervalCondition(s, op) {}

 protected:
  platform::TimeSpan Measure() const override;
  const char* TypeName() const override { return "IntervalFromInstallCondition"; }
};

}  // namespace Orvane::Conditions
