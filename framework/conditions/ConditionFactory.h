/*
 * Static builders whose results can be nested through All, Any and Not to form larger rules.
 * Callers receive shared ownership. In count and interval conditions the measured value stands on
 * the left of the comparison and the argument on the right.
 */
#pragma once

#include <functional>
#include <vector>

#include "framework/conditions/Calculator.h"
#include "framework/conditions/Condition.h"
#include "framework/user/SerialTimeSpan.h"

namespace Orvane::Conditions {

/// Builds show conditions. The compare argument defaults to "at most"
/// (LessThanOrEqualTo); the seconds forms build a span in seconds.
class ConditionFactory {
 public:
  using Op = Calculator::CompareOperation;
  // This default sets an upper limit: PlayCountFromOpen(3) holds for 0 to 3 games and fails at 4.
  // A minimum needs GreaterThanOrEqualTo passed explicitly.
  static constexpr Op kDefaultOp = Op::LessThanOrEqualTo;

  static ConditionPtr Satisfied();
  static ConditionPtr NonSatisfied();
  static ConditionPtr All(const std::vector<ConditionPtr>& conditions);
  static ConditionPtr Any(const std::vector<ConditionPtr>& conditions);
  static ConditionPtr Not(ConditionPtr condition);
  // The rate is a fraction, not a percentage, and each ask draws again.
  static ConditionPtr Probability(float rate);
  static ConditionPtr PlayCountFromInstall(int count, Op compare = kDefaultOp);
  static ConditionPtr PlayCountFromOpen(int count, Op compare = kDefaultOp);
  static ConditionPtr PlayCountFromLastInterstitialAd(int count, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromInstall(SerialTimeSpan span, Op compare = kDefaultOp);
  // With the default comparison, 60.0f holds during the first minute and fails after it.
  static ConditionPtr IntervalFromInstall(float seconds, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromOpen(SerialTimeSpan span, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromOpen(float seconds, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromLastInterstitialAd(SerialTimeSpan span, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromLastInterstitialAd(float seconds, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromLastRewardAdSuccess(SerialTimeSpan span, Op compare = kDefaultOp);
  static ConditionPtr IntervalFromLastRewardAdSuccess(float seconds, Op compare = kDefaultOp);
  static ConditionPtr Wrapped(std::function<bool()> func);
};

}  // namespace Orvane::Conditions
