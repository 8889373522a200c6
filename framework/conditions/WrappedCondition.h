#pragma once

#include <functional>

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// Asks a function; an empty function counts as not satisfied.
class WrappedCondition final : public Condition {
 public:
  explicit WrappedCondition(std::function<bool()> f) : func(std::move(f)) {}
  bool IsSatisfied() const override { return func && func(); }

  /// The function asked on every request.
  std::function<bool()> func;

 protected:
  const char* TypeName() const override { return "WrappedCondition"; }
};

}  // namespace Orvane::Conditions
