/*
 * Returns at the first member that passes. Null members are dropped on construction, and the
 * public list must stay free of them, since each entry is dereferenced unchecked.
 */
#include "framework/conditions/AnyCondition.h"

#include "framework/conditions/ConditionText.h"

namespace Orvane::Conditions {

AnyCondition::AnyCondition(const std::vector<ConditionPtr>& members) : conditions(ConditionText::WithoutNull(members)) {}

bool AnyCondition::IsSatisfied() const {
  for (const ConditionPtr& c : conditions) {
    if (c->IsSatisfied()) return true;
  }
  return false;
}

std::string AnyCondition::ToString() const { return ConditionText::Group("AnyCondition", conditions); }

}  // namespace Orvane::Conditions
