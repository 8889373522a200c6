#pragma once

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// Always lets the request through.
class SatisfiedCondition final : public Condition {
 public:
  bool IsSatisfied() const override { return true; }

 protected:
  const char* TypeName() const override { return "SatisfiedCondition"; }
};

}  // namespace Orvane::Conditions
