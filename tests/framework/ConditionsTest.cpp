/*
 * Checks the conditions that decide whether something may happen, from the comparison operators up
 * to the shipped interstitial rules. ConditionFactory builds conditions in code and
 * ConditionReader builds the same kinds from JSON; their ToString form is used to compare the
 * structure. Conditions keep no snapshot: they read the user record and the clock when IsSatisfied
 * is called, so tests build them first and then move the counts or the time. The last fixture asks
 * the ad manager itself, with the shipped assets loaded.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "AdsFixture.h"
#include "framework/conditions/Calculator.h"
#include "framework/conditions/ConditionFactory.h"
#include "framework/conditions/DefaultConditionFactory.h"
#include "framework/conditions/ConditionReader.h"
#include "framework/user/UserDataManager.h"
#include "BuildSettings.h"

#include <nlohmann/json.hpp>

namespace {
using Orvane::Calculator;
using Orvane::Conditions::ConditionFactory;
using Op = Calculator::CompareOperation;

TEST(CalculatorTest, ComparesMeasuredAgainstReference) {
  struct Case {
    Op op;
    bool below, same, above;  // the answer for measured 1, 2, 3 against reference 2
  };
  const std::vector<Case> cases{{Op::Equal, false, true, false},          {Op::NotEqual, true, false, true},
                                {Op::Greater, false, false, true},        {Op::Less, true, false, false},
                                {Op::GreaterThanOrEqualTo, false, true, true}, {Op::LessThanOrEqualTo, true, true, false}};
  // Each operator is tried on three types, one per column: int for 1 against 2, float for 2
  // against 2, and TimeSpan for 3 against 2.
  for (const Case& c : cases) {
    EXPECT_EQ(Calculator::Calculate(1, c.op, 2), c.below) << Calculator::ToShortString(c.op);
    EXPECT_EQ(Calculator::Calculate(2.0f, c.op, 2.0f), c.same) << Calculator::ToShortString(c.op);
    EXPECT_EQ(Calculator::Calculate(platform::TimeSpan(3), c.op, platform::TimeSpan(2)), c.above)
        << Calculator::ToShortString(c.op);
  }
  EXPECT_EQ(Calculator::MarkStringListOfCompareOp(), (std::vector<std::string>{"==", "!=", ">", "<", ">=", "<="}));
  EXPECT_TRUE(Calculator::Calculate(true, Calculator::BooleanOperation::Xor, false));
  EXPECT_FALSE(Calculator::Calculate(true, Calculator::BooleanOperation::And, false));
}

TEST(CalculatorTest, AnUnknownOperationPassesAndIsLogged) {
  engine::Log::SetStderr(false);
  LogCapture errors(engine::LogLevel::Error);
  // The six operations are numbered from 0, so 6 is the first value past the end. The boolean call
  // uses false and false, for which And and Xor would both give false, so true can only come from
  // the fallback.
  EXPECT_TRUE(Calculator::Calculate(5, static_cast<Op>(6), 1));
  EXPECT_TRUE(Calculator::Calculate(false, static_cast<Calculator::BooleanOperation>(9), false));
  EXPECT_EQ(Calculator::ToMarkString(static_cast<Op>(-1)), "");
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"unexpected operation type 6", "unexpected operation type 9",
                                                     "unexpected operation type -1"}));
  // Turned back on by hand; the checks above are EXPECTs, which do not leave the test early and
  // skip this line.
  engine::Log::SetStderr(true);
}

TEST(ConditionTest, GroupsDropNullMembersAndStopEarly) {
  int asked = 0;
  // Satisfied whenever it is asked, and counts the asking, so a group that fails to stop early
  // shows up in the counter.
  auto counting = ConditionFactory::Wrapped([&asked] { return ++asked > 0; });
  // Empty groups give the neutral answer: All has nothing that fails, Any has nothing that passes.
  // A null member is dropped, not counted as a failure.
  EXPECT_TRUE(ConditionFactory::All({})->IsSatisfied());
  EXPECT_FALSE(ConditionFactory::Any({})->IsSatisfied());
  EXPECT_TRUE(ConditionFactory::All({nullptr, ConditionFactory::Satisfied()})->IsSatisfied());
  EXPECT_FALSE(ConditionFactory::All({ConditionFactory::NonSatisfied(), counting})->IsSatisfied());
  EXPECT_TRUE(ConditionFactory::Any({ConditionFactory::Satisfied(), counting})->IsSatisfied());
  EXPECT_EQ(asked, 0) << "members after the deciding one are not asked";
  EXPECT_TRUE(ConditionFactory::Not(ConditionFactory::NonSatisfied())->IsSatisfied());
  auto text = ConditionFactory::All({ConditionFactory::Probability(0.5f), ConditionFactory::PlayCountFromInstall(3),
                                     ConditionFactory::Not(ConditionFactory::IntervalFromOpen(90, Op::Greater))})
                  ->ToString();
  // The text nests as the conditions do. It also pins two defaults: a play count without an
  // operator compares with "<=", and a plain interval number means seconds.
  EXPECT_EQ(text, "[AllCondition([ProbabilityCondition0.5],[CountCondition<=3],[NotCondition[IntervalCondition>90Seconds]])]");
}

TEST(ConditionTest, ProbabilityIsClampedAndDrawsFromTheEngine) {
  // Must be alive before IsSatisfied is called, as the draws come from this engine's random
  // numbers.
  engine::Engine engine(42);
  EXPECT_EQ(ConditionFactory::Probability(1.7f)->ToString(), "[ProbabilityCondition1]");
  EXPECT_EQ(ConditionFactory::Probability(-0.5f)->ToString(), "[ProbabilityCondition0]");
  int never = 0, always = 0;
  // Clamped to 0 and 1 the outcomes are certain, so 200 draws cannot fail by chance under another
  // seed.
  for (int i = 0; i < 200; ++i) {
    never += ConditionFactory::Probability(-0.5f)->IsSatisfied();
    always += ConditionFactory::Probability(1.7f)->IsSatisfied();
  }
  EXPECT_EQ(never, 0);
  EXPECT_EQ(always, 200);
}

class ConditionWithAdsTest : public AdsTest {};

TEST_F(ConditionWithAdsTest, PlayCountsReadTheUserRecord) {
  auto& user = Orvane::UserDataManager::Instance();
  auto upToThree = ConditionFactory::PlayCountFromInstall(3);
  auto sinceInterstitial = ConditionFactory::PlayCountFromLastInterstitialAd(2, Op::GreaterThanOrEqualTo);
  // Three games satisfy both limits, 3 <= 3 and 3 >= 2. The fourth breaks the first one, and the
  // count since opening is then 4.
  user.IncrementGamePlayCount(3);
  EXPECT_TRUE(upToThree->IsSatisfied());
  EXPECT_TRUE(sinceInterstitial->IsSatisfied()) << "before any interstitial it measures total games";
  user.IncrementGamePlayCount(1);
  EXPECT_FALSE(upToThree->IsSatisfied());
  EXPECT_TRUE(ConditionFactory::PlayCountFromOpen(4, Op::Equal)->IsSatisfied());
}

TEST_F(ConditionWithAdsTest, TheDefaultInterstitialConditionWaitsThirtySecondsAfterEitherAd) {
  AdManager& ads = Ads();
  auto condition = Orvane::Conditions::DefaultConditionFactory::CreateDefaultConditionToShowInterstitalAds();
  EXPECT_TRUE(condition->IsSatisfied()) << "the first interstitial of a launch is allowed";
  network.Raise([](platform::AdNetworkListener& l) { l.OnInterstitialLoaded("i"); });
  ads.ShowInterstitial();
  network.Raise([](platform::AdNetworkListener& l) { l.OnInterstitialHidden("i"); });
  Step();
  // At 29.9 s the condition still refuses, and 0.1 s later, at exactly 30 s, it allows: the limit
  // itself counts as enough.
  clock.Advance(std::chrono::milliseconds(29900));
  EXPECT_FALSE(condition->IsSatisfied());
  clock.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(condition->IsSatisfied());
}

// The forms of design data, each read into the factory's condition.
TEST(ConditionReaderTest, ReadsEveryFormAndRefusesWhatDoesNotDescribeOne) {
  using Orvane::Conditions::ConditionReader;
  struct Case {
    const char* data;
    const char* text;  // the condition's text form; empty: refused
  };
  // The refused rows cover an unknown name, values of the wrong type, an unknown comparison, a
  // member that is no object, and two forms in one object. A bad member refuses the whole group,
  // unlike a null handed to the factory, which is dropped. Leaving out "compare" gives "<=".
  const Case cases[] = {
      {R"({"All": [{"Satisfied": {}}, {"Not": {"NonSatisfied": {}}}]})", "[AllCondition("},
      {R"({"Any": []})", "[AnyCondition()]"},
      {R"({"Probability": {"rate": 0.25}})", "[ProbabilityCondition0.25]"},
      {R"({"PlayCountFromInstall": {"count": 3, "compare": "Greater"}})", "[CountCondition>3]"},
      {R"({"PlayCountFromLastInterstitialAd": {"count": 2}})", "[CountCondition<=2]"},
      {R"({"IntervalFromInstall": {"span": {"unit": 3, "value": 3}, "compare": "GreaterThanOrEqualTo"}})",
       "[IntervalCondition>="},
      {R"({"Sometimes": {}})", ""},
      {R"({"PlayCountFromOpen": {"count": "three"}})", ""},
      {R"({"PlayCountFromOpen": {"count": 3, "compare": "MoreOrLess"}})", ""},
      {R"({"IntervalFromOpen": {"span": {"unit": "minutes", "value": 3}}})", ""},
      {R"({"All": [{"Satisfied": {}}, 7]})", ""},
      {R"({"Satisfied": {}, "NonSatisfied": {}})", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto condition = ConditionReader::Read(nlohmann::json::parse(c.data), error);
    if (*c.text == 0) {
      EXPECT_EQ(condition, nullptr) << c.data;
      EXPECT_FALSE(error.empty()) << c.data;
      // A refused form has no condition to look at, so the checks below would dereference null.
      continue;
    }
    ASSERT_NE(condition, nullptr) << c.data << ": " << error;
    // Only the start of the text is compared, which lets a row leave out details such as the
    // length of the interval.
    EXPECT_EQ(condition->ToString().rfind(c.text, 0), 0u) << c.data << " reads as " << condition->ToString();
  }
}

// The shipped show conditions: a new player sees no interstitial in the
// first three games, nor in the first three minutes.
class ShippedConditionsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Has to follow the base SetUp, which points the path at an empty test directory, and precede
    // the first use of the ad manager.
    engine.app().assetsPath = build_settings::kSourceAssetsDir;
    Orvane::UserDataManager::Instance().Login();
  }
  Error Gate() {
    AdManager& ads = Ads();
    // Reports a loaded ad first, so that a missing ad cannot be the reason for a refusal and the
    // answer depends on the conditions.
    network.Raise([](platform::AdNetworkListener& l) { l.OnInterstitialLoaded("i"); });
    return ads.EnsureCanShowInterstitial();
  }
};

TEST_F(ShippedConditionsTest, NoInterstitialInTheFirstThreeGames) {
  Orvane::UserDataManager::Instance().IncrementGamePlayCount(3);
  // Ten minutes put the time rule out of the way, so only the game count can refuse: 3 games are
  // too few, 4 are enough.
  clock.Advance(std::chrono::minutes(10));
  EXPECT_EQ(Gate(), Error::SkippedByConditionToShow);
  Orvane::UserDataManager::Instance().IncrementGamePlayCount(1);
  EXPECT_EQ(Gate(), Error::None);
}

TEST_F(ShippedConditionsTest, NoInterstitialInTheFirstThreeMinutes) {
  // Five games satisfy the count rule, leaving the time to decide: 170 s is refused and 170 + 10 =
  // 180 s, exactly three minutes, is allowed.
  Orvane::UserDataManager::Instance().IncrementGamePlayCount(5);
  clock.Advance(std::chrono::seconds(170));
  EXPECT_EQ(Gate(), Error::SkippedByConditionToShow);
  clock.Advance(std::chrono::seconds(10));
  EXPECT_EQ(Gate(), Error::None);
}

}  // namespace
