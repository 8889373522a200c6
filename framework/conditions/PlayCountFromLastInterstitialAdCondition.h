#pragma once

#include "framework/conditions/CountCondition.h"

namespace Orvane::Conditions {

/// Games played since the last interstitial closed (total games before any).
class PlayCountFromLastInterstitialAdCondition final : public CountCondition {
 public:
  explicit PlayCountFromLastInterstitialAdCondition(int c, Calculator::CompareOperation op = Calculator::CompareOperation::LessThanOrEqualTo)
      : CountCondition(c, op) {}

 protected:
  int Measure() const override;
  const char* TypeName() const override { return "PlayCountFromLastInterstitialAdCondition"; }
};

}  // namespace Orvane::Conditions
