#pragma once

#include "framework/conditions/Calculator.h"
#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// A play count held against a number: measured compare count.
class CountCondition : public Condition {
 public:
  CountCondition(int c, Calculator::CompareOperation op) : count(c), compare(op) {}
  bool IsSatisfied() const override { return Calculator::Calculate(Measure(), compare, count); }
  /// "[CountCondition<mark><count>]".
  std::string ToString() const override {
    return "[CountCondition" + Calculator::ToMarkString(compare) + std::to_string(count) + "]";
  }

  /// The reference count.
  int count = 0;
  /// How the measured count is held against it.
  Calculator::CompareOperation compare = Calculator::CompareOperation::LessThanOrEqualTo;

 protected:
  /// The count this kind measures, read live.
  virtual int Measure() const = 0;
};

}  // namespace Orvane::Conditions
