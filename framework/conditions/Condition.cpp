/*
 * Supplies the default text form, a fixed prefix followed by TypeName().
 */
#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

std::string Condition::ToString() const { return std::string("Orvane.Conditions.") + TypeName(); }

}  // namespace Orvane::Conditions
