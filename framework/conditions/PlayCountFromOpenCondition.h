/*
 * Supplies the games of this run as the measured side; the base class compares it.
 */
#pragma once

#include "framework/conditions/CountCondition.h"

namespace Orvane::Conditions {

/// Games played since the app was opened.
class PlayCountFromOpenCondition final : public CountCondition {
 public:
  explicit PlayCountFromOpenCondition(int c, Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : CountCondition(c, op) {}

 protected:
  int Measure() const override;
  // Logs show "[CountCondition...", because the base's ToString does not use this name.
  const char* TypeName() const override { return "PlayCountFromOpenCondition"; }
};

}  // namespace Orvane::Conditions
