#pragma once

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// The member's answer turned round; a missing member counts as not satisfied,
/// so its negation is satisfied.
class NotCondition final : public Condition {
 public:
  explicit NotCondition(ConditionPtr member) : condition(std::move(member)) {}
  bool IsSatisfied() const override { return !(condition && condition->IsSatisfied()); }
  /// "[NotCondition<member>]".
  std::string ToString() const override {
    return "[NotCondition" + (condition ? condition->ToString() : std::string()) + "]";
  }

  /// The condition turned round.
  ConditionPtr condition;

 protected:
  const char* TypeName() const override { return "NotCondition"; }
};

}  // namespace Orvane::Conditions
