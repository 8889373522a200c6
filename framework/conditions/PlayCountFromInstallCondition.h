/*
 * Supplies the total number of games as the measured side; the base class compares it.
 */
#pragma once

#include "framework/conditions/CountCondition.h"

namespace Orvane::Conditions {

/// Total games played since install.
class PlayCountFromInstallCondition final : public CountCondition {
 public:
  // By default the count is an upper limit: 5 holds through the fifth game.
  explicit PlayCountFromInstallCondition(int c, Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : CountCondition(c, op) {}

 protected:
  int Measure() const override;
  const char* TypeName() const override { return "PlayCountFromInstallCondition"; }
};

}  // namespace Orvane::Conditions
