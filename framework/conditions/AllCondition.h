#pragma once

#include <vector>

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// Every member satisfied (none at all counts as satisfied). Stops at the
/// first member that fails, so later ones (a random draw) are not asked.
class AllCondition final : public Condition {
 public:
  /// Keeps the members in order, without the null ones.
  explicit AllCondition(const std::vector<ConditionPtr>& members);
  bool IsSatisfied() const override;
  /// "[AllCondition(<members>)]".
  std::string ToString() const override;

  /// The members, in the order they are asked.
  std::vector<ConditionPtr> conditions;

 protected:
  const char* TypeName() const override { return "AllCondition"; }
};

}  // namespace Orvane::Conditions
