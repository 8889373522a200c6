#pragma once

#include <vector>

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// At least one member satisfied (none at all is not). Stops at the first
/// member that passes.
class AnyCondition final : public Condition {
 public:
  /// Keeps the members in order, without the null ones.
  explicit AnyCondition(const std::vector<ConditionPtr>& members);
  bool IsSatisfied() const override;
  /// "[AnyCondition(<members>)]".
  std::string ToString() const override;

  /// The members, in the order they are asked.
  std::vector<ConditionPtr> conditions;

 protected:
  const char* TypeName() const override { return "AnyCondition"; }
};

}  // namespace Orvane::Conditions
