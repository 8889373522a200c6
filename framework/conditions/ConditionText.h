#pragma once

#include <string>
#include <vector>

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// Shared pieces of the conditions' text forms.
class ConditionText {
 public:
  /// "[<name>(<member>,<member>...)]".
  static std::string Group(const char* name, const std::vector<ConditionPtr>& members);
  /// The members without the null ones.
  static std::vector<ConditionPtr> WithoutNull(const std::vector<ConditionPtr>& members);
};

}  // namespace Orvane::Conditions
