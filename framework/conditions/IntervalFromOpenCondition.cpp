/*
 * Measures by the engine's game clock instead of a manager.
 */
#include "framework/conditions/IntervalFromOpenCondition.h"

#include "engine/core/Time.h"

namespace Orvane::Conditions {

// Compares float seconds without calling Measure(), so a change of clock must be made in both
// methods.
bool IntervalFromOpenCondition::IsSatisfied() const {
  return Calculator::Calculate(engine::Time::time(), compare, span.ToTotalSeconds());
}

platform::TimeSpan IntervalFromOpenCondition::Measure() const {
  return platform::TimeSpan(static_cast<double>(engine::Time::time()));
}

}  // namespace Orvane::Conditions
