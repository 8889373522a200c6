#pragma once

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// A random draw on every request: satisfied with the given chance.
class ProbabilityCondition final : public Condition {
 public:
  /// The chance is clamped into 0..1.
  explicit ProbabilityCondition(float chance);
  /// Never at 0; else a uniform draw in 0..1 from the engine's stream is at most the rate.
  bool IsSatisfied() const override;
  /// "[ProbabilityCondition<rate>]".
  std::string ToString() const override;

  /// The chance, 0 to 1.
  float rate = 0;

 protected:
  const char* TypeName() const override { return "ProbabilityCondition"; }
};

}  // namespace Orvane::Conditions
