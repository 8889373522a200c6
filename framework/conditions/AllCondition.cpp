/*
 * The constructor drops null members because IsSatisfied and ToString dereference each one
 * unchecked; code that changes the public list must keep it free of nulls.
 */
#include "framework/conditions/AllCondition.h"

#include "framework/conditions/ConditionText.h"

namespace Orvane::Conditions {

AllCondition::AllCondition(const std::vector<ConditionPtr>& members) : conditions(ConditionText::WithoutNull(members)) {}

bool AllCondition::IsSatisfied() const {
  for (const ConditionPtr& c : conditions) {
    if (!c->IsSatisfied()) return false;
  }
  return true;
}

std::string AllCondition::ToString() const { return ConditionText::Group("AllCondition", conditions); }

}  // namespace Orvane::Conditions
