#pragma once

#include "framework/conditions/Calculator.h"
#include "framework/conditions/Condition.h"
#include "framework/user/SerialTimeSpan.h"
#include "platform/Clock.h"

namespace Orvane::Conditions {

/// A length of time held against a span: measured compare span.
class IntervalCondition : public Condition {
 public:
  IntervalCondition(SerialTimeSpan s, Calculator::CompareOperation op) : span(s), compare(op) {}
  bool IsSatisfied() const override {
    return Calculator::Calculate(Measure(), compare, span.ToTimeSpan());
  }
  /// "[IntervalCondition<mark><span>]".
  std::string ToString() const override {
    return "[IntervalCondition" + Calculator::ToMarkString(compare) + span.ToString() + "]";
  }

  /// The reference length of time.
  SerialTimeSpan span;
  /// How the measured time is held against it.
  Calculator::CompareOperation compare = Calculator::CompareOperation::LessThanOrEqualTo;

 protected:
  /// The time this kind measures, read live.
  virtual platform::TimeSpan Measure() const = 0;
};

}  // namespace Orvane::Conditions
