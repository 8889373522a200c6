/*
 * Clamps the chance once, then draws anew on every ask, so repeated asks can differ.
 */
#include "framework/conditions/ProbabilityCondition.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Random.h"

namespace Orvane::Conditions {

ProbabilityCondition::ProbabilityCondition(float chance) : rate(std::clamp(chance, 0.0f, 1.0f)) {}

bool ProbabilityCondition::IsSatisfied() const {
  // A draw of exactly 0 would pass the <= below, so a zero rate is refused first.
  if (rate <= 0.0f) return false;
  return engine::Random::value() <= rate;
}

std::string ProbabilityCondition::ToString() const {
  std::ostringstream text;
  text << "[ProbabilityCondition" << rate << "]";
  return text.str();
}

}  // namespace Orvane::Conditions
