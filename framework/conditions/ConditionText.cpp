/*
 * Formats groups of conditions for logs and filters null entries out of member lists, keeping
 * their order.
 */
#include "framework/conditions/ConditionText.h"

namespace Orvane::Conditions {

std::string ConditionText::Group(const char* name, const std::vector<ConditionPtr>& members) {
  std::string joined;
  for (size_t i = 0; i < members.size(); ++i) {
    if (i > 0) joined += ",";
    // Members are dereferenced unchecked, so callers pass lists already cleared by WithoutNull.
    joined += members[i]->ToString();
  }
  return std::string("[") + name + "(" + joined + ")]";
}

std::vector<ConditionPtr> ConditionText::WithoutNull(const std::vector<ConditionPtr>& members) {
  std::vector<ConditionPtr> kept;
  for (const ConditionPtr& c : members) {
    if (c) kept.push_back(c);
  }
  return kept;
}

}  // namespace Orvane::Conditions
