/*
 * Creates each kind of condition and returns it as a shared pointer to the base type. The
 * overloads taking seconds convert the number to a span and call the span overload of the same
 * name, so each interval kind is constructed in one place.
 */
#include "framework/conditions/ConditionFactory.h"

#include "framework/conditions/AllCondition.h"
#include "framework/conditions/AnyCondition.h"
#include "framework/conditions/IntervalFromInstallCondition.h"
#include "framework/conditions/IntervalFromLastInterstitialAdCondition.h"
#include "framework/conditions/IntervalFromLastRewardAdSuccessCondition.h"
#include "framework/conditions/IntervalFromOpenCondition.h"
#include "framework/conditions/NonSatisfiedCondition.h"
#include "framework/conditions/NotCondition.h"
#include "framework/conditions/PlayCountFromInstallCondition.h"
#include "framework/conditions/PlayCountFromLastInterstitialAdCondition.h"
#include "framework/conditions/PlayCountFromOpenCondition.h"
#include "framework/conditions/ProbabilityCondition.h"
#include "framework/conditions/SatisfiedCondition.h"
#include "framework/conditions/WrappedCondition.h"

namespace Orvane::Conditions {
namespace {
// All overloads taking seconds convert here, so they treat the number alike.
SerialTimeSpan Seconds(float s) { return SerialTimeSpan::CreateFromTotalSeconds(s); }
}  // namespace

ConditionPtr ConditionFactory::Satisfied() { return std::make_shared<SatisfiedCondition>(); }
ConditionPtr ConditionFactory::NonSatisfied() { return std::make_shared<NonSatisfiedCondition>(); }
// An empty or all-null list gives a condition that is satisfied, so it blocks nothing.
ConditionPtr ConditionFactory::All(const std::vector<ConditionPtr>& c) { return std::make_shared<AllCondition>(c); }
// Here an empty or all-null list gives a condition that is not satisfied, the opposite of All.
ConditionPtr ConditionFactory::Any(const std::vector<ConditionPtr>& c) { return std::make_shared<AnyCondition>(c); }
// A null argument is accepted and yields a condition that is satisfied.
ConditionPtr ConditionFactory::Not(ConditionPtr c) { return std::make_shared<NotCondition>(std::move(c)); }
// The condition clamps the rate to 0 through 1, so 1.5 acts as 1.
ConditionPtr ConditionFactory::Probability(float rate) { return std::make_shared<ProbabilityCondition>(rate); }

ConditionPtr ConditionFactory::PlayCountFromInstall(int count, Op op) {
  return std::make_shared<PlayCountFromInstallCondition>(count, op);
}
ConditionPtr ConditionFactory::PlayCountFromOpen(int count, Op op) {
  return std::make_shared<PlayCountFromOpenCondition>(count, op);
}
ConditionPtr ConditionFactory::PlayCountFromLastInterstitialAd(int count, Op op) {
  return std::make_shared<PlayCountFromLastInterstitialAdCondition>(count, op);
}

ConditionPtr ConditionFactory::IntervalFromInstall(SerialTimeSpan span, Op op) {
  return std::make_shared<IntervalFromInstallCondition>(span, op);
}
// Seconds(s) selects the span overload; passing s itself would make this function call itself
// without end.
ConditionPtr ConditionFactory::IntervalFromInstall(float s, Op op) { return IntervalFromInstall(Seconds(s), op); }
// This kind reads the engine's game clock, while the other intervals ask the user data or ad
// manager.
ConditionPtr ConditionFactory::IntervalFromOpen(SerialTimeSpan span, Op op) {
  return std::make_shared<IntervalFromOpenCondition>(span, op);
}
ConditionPtr ConditionFactory::IntervalFromOpen(float s, Op op) { return IntervalFromOpen(Seconds(s), op); }
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(SerialTimeSpan span, Op op) {
  return std::make_shared<IntervalFromLastInterstitialAdCondition>(span, op);
}
ConditionPtr ConditionFactory::IntervalFromLastInterstitialAd(float s, Op op) {
  return IntervalFromLastInterstitialAd(Seconds(s), op);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(SerialTimeSpan span, Op op) {
  return std::make_shared<IntervalFromLastRewardAdSuccessCondition>(span, op);
}
ConditionPtr ConditionFactory::IntervalFromLastRewardAdSuccess(float s, Op op) {
  return IntervalFromLastRewardAdSuccess(Seconds(s), op);
}

// The function is kept for later, so anything it captures by reference must outlive the condition.
ConditionPtr ConditionFactory::Wrapped(std::function<bool()> f) { return std::make_shared<WrappedCondition>(std::move(f)); }

}  // namespace Orvane::Conditions
