#pragma once

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// Never lets the request through.
class NonSatisfiedCondition final : public Condition {
 public:
  bool IsSatisfied() const override { return false; }

 protected:
  const char* TypeName() const override { return "NonSatisfiedCondition"; }
};

}  // namespace Orvane::Conditions
