/*
 * Sends typed event keys through an AnalyticsManager and checks what arrives at the fake services
 * or in the captured log. The release manager fans each event out to adapters that rename, convert
 * or refuse it, while the debug manager writes a log line. Consent is a second path: a manager
 * told to hold keeps events until Activate gives the answer, then sends or drops them.
 * AnalyticsServices is a shared singleton, so the tests that activate it reset it both before and
 * after, or its consent state would leak into the next test.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/analytics/adapters/AllFilter.h"
#include "framework/analytics/adapters/EventKeyFilterExtensions.h"
#include "framework/analytics/adapters/FacebookAnalyticsAdapter.h"
#include "framework/analytics/adapters/FirebaseAnalyticsAdapter.h"
#include "framework/analytics/adapters/OneArgFilter.h"
#include "framework/analytics/adapters/TenjinAdapter.h"
#include "framework/analytics/adapters/ZeroArgFilter.h"
#include "fakes/FakeEngineAnalytics.h"
#include "fakes/FakeFacebook.h"
#include "fakes/FakeFirebaseAnalytics.h"
#include "fakes/FakeTenjin.h"

namespace {
using namespace Orvane::Analytics;
using namespace Orvane::Analytics::Adapters;

TEST(EventKeyValidatorTest, RepairsNames) {
  // Each row holds the name given, the repaired name and the number of errors reported. For
  // example, 45 letters come back cut to 40 with one error, "!!" leaves nothing usable and becomes
  // "Invalid", and the last row pins that a good name passes unchanged with no errors.
  const std::vector<std::tuple<std::string, std::string, size_t>> cases{
      {"stage.start", "stage_start", 1},
      {"ad key!", "ad_key", 2},
      {"firebase_x", "Xfirebase_x", 1},
      {"engine_x", "Xengine_x", 1},
      {std::string(45, 'a'), std::string(40, 'a'), 1},
      {"!!", "Invalid", 3},
      {"fine_name", "fine_name", 0}};
  for (const auto& [name, repaired, errors] : cases) {
    const Validation v = EventKeyValidator::Validate(name);
    EXPECT_EQ(v.validName, repaired) << name;
    EXPECT_EQ(v.errors.size(), errors) << name;
  }
  EXPECT_EQ(EventKeyValidator::Validate("a.b").ToString(), "Wrong char:.");
  EXPECT_EQ(DefaultEventKeys::CreateExtKey("Combo").EventName(), "post_ext_combo");
  EXPECT_EQ(DefaultEventKeys::CreateGetAnyItemEventKey("virtualcoin").ParameterNames()[0], "virtualcoin_id");
}

// The game's end-of-match event: ten typed parameters.
TEST(AnalyticsManagerTest, DevelopmentBuildLogsEveryEventOnce) {
  QuietLog quiet;
  auto manager = AnalyticsManager::CreateForDebug();
  platform::FakeFirebaseAnalytics firebase;
  const EventKey<int, int, int, int, int, int, int, bool, float, std::string> stats(
      "GameStatistics", "stage", "eat", "level", "rank", "kills", "time", "coins", "clear", "ratio", "skin");
  // Capturing starts after the manager is made, so nothing logged during creation can upset the
  // exact comparison below.
  LogCapture log;
  EXPECT_TRUE(manager->SendEvent(stats, 1, 2, 3, 4, 5, 6, 7, true, 0.5f, "rex"));
  // Comparing the whole list proves that there is one line and no second copy. Names pair with
  // arguments by position, and the bool is written as "True".
  EXPECT_EQ(log.lines, std::vector<std::string>{"AnalyticsEvent:GameStatistics, stage=1, eat=2, level=3, rank=4, "
                                                "kills=5, time=6, coins=7, clear=True, ratio=0.5, skin=rex"});
  EXPECT_TRUE(firebase.events.empty());
}

TEST(AnalyticsAdaptersTest, EachServiceGetsItsOwnForm) {
  QuietLog quiet;
  platform::FakeFirebaseAnalytics firebase;
  platform::FakeFacebook facebook;
  platform::FakeTenjin tenjin;
  platform::FakeEngineAnalytics engineService;
  auto manager = AnalyticsManager::CreateForRelease();
  manager->SendEvent(DefaultEventKeys::PostRateScoreKey(), 4);
  ASSERT_EQ(facebook.events.size(), 1u);
  EXPECT_EQ(facebook.events[0].name, "fb_mobile_rate");
  // The score travels twice: as the float that Facebook sums and as an integer parameter. The
  // maximum of 5 is not an argument of the send, so it has to be added on the way to Facebook.
  EXPECT_EQ(facebook.events[0].valueToSum, 4.0f);
  EXPECT_EQ(std::get<int64_t>(facebook.events[0].parameters->at("score")), 4);
  EXPECT_EQ(std::get<int64_t>(facebook.events[0].parameters->at("fb_max_rating_value")), 5);

  manager->SendEvent(DefaultEventKeys::EndStageKey(), "Normal:000001", true);
  // The same bool takes three forms: integer 1 for Firebase, integer 1 under another name for
  // Facebook, and a real bool for the engine's service.
  EXPECT_EQ(std::get<int64_t>(firebase.events.back().parameters[1].value), 1);
  EXPECT_EQ(std::get<int64_t>(facebook.events.back().parameters->at("fb_success")), 1);
  EXPECT_EQ(std::get<bool>(engineService.events.back().parameters->at("success")), true);

  manager->SendEvent(DefaultEventKeys::FirstClearStageKey(), "Normal:000001", 2);
  manager->SendEvent(DefaultEventKeys::UnlockGroupAchievementKey(), "group", "ach_7");
  // Four events have been sent by now but Tenjin takes only the last two. Each is reduced to one
  // value: the stage name from the first, whose 2 is dropped, and the second argument, "ach_7",
  // from the other.
  ASSERT_EQ(tenjin.events.size(), 2u);
  EXPECT_EQ(tenjin.events[0].value, "Normal:000001");
  EXPECT_EQ(tenjin.events[1].value, "ach_7");
  // The adapter is picked by its place in the list, so reordering the release adapters changes
  // which one is asked here.
  EXPECT_FALSE(manager->Adapters()[1]->SendEvent(DefaultEventKeys::StartStageKey(), "x"));
}

TEST(AnalyticsServicesTest, ActivateStartsServicesAndReadsTheDeepLink) {
  QuietLog quiet;
  platform::FakeFirebaseAnalytics firebase;
  platform::FakeFacebook facebook;
  platform::FakeTenjin tenjin;
  // The fake Tenjin runs the callback inside GetDeeplink, so the user properties can be checked as
  // soon as Activate returns. The upper-case "TRUE" differs on purpose from the "true" used
  // further down.
  tenjin.deeplink = std::map<std::string, std::string>{{"is_first_session", "TRUE"}, {"ad_network", "organic"},
                                                       {"campaign_id", "c1"}};
  AnalyticsServices::ResetInstanceForTests();
  AnalyticsServices::Instance().SetDevelopmentBuildForTests(false);
  AnalyticsManager::CreateForRelease()->Activate(true);
  EXPECT_EQ(tenjin.optedIn, true);
  EXPECT_EQ(tenjin.connects, 1);
  EXPECT_EQ(firebase.collectionEnabled, true);
  EXPECT_EQ(facebook.activations, 1);
  EXPECT_EQ(firebase.userProperties.count("custom_first_open_time"), 1u);
  // The organic answer carried campaign_id "c1", yet no such property may be set. The direct call
  // below has a deferred_deeplink_url instead, and its text "u" becomes the property.
  EXPECT_EQ(firebase.userProperties.count("campaign_id"), 0u);
  AnalyticsServices::Instance().DeferredDeeplinkCallback({{"is_first_session", "true"}, {"deferred_deeplink_url", "u"}});
  EXPECT_EQ(firebase.userProperties["campaign_id"], "u");
  AnalyticsServices::ResetInstanceForTests();
}

// Events wait for the consent answer; a refusal starts no service and sends nothing to any adapter,
// not even the log, until the player accepts later, when everything starts and flows.
TEST(AnalyticsServicesTest, EventsWaitForTheAnswerAndARefusalSendsNothingUntilAccepted) {
  LogCapture log;
  platform::FakeFirebaseAnalytics firebase;
  platform::FakeFacebook facebook;
  platform::FakeTenjin tenjin;
  platform::FakeEngineAnalytics engineService;
  AnalyticsServices::ResetInstanceForTests();
  AnalyticsServices::Instance().SetDevelopmentBuildForTests(false);
  auto manager = AnalyticsManager::CreateForRelease();
  auto sent = [&] { return firebase.events.size() + facebook.events.size() + tenjin.events.size() + engineService.events.size(); };
  auto logged = [&] {
    return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) { return l.rfind("AnalyticsEvent:", 0) == 0; });
  };
  // The refused round must come last, because the checks after the loop go on with its manager.
  // Only Firebase's events and the log are cleared per round, so the other fakes keep what the
  // accepted round sent.
  for (bool consents : {true, false}) {
    SCOPED_TRACE(consents ? "accepted" : "refused");
    firebase.events.clear();
    log.lines.clear();
    AnalyticsServices::ResetInstanceForTests();
    AnalyticsServices::Instance().SetDevelopmentBuildForTests(false);
    manager = AnalyticsManager::CreateForRelease();
    manager->HoldUntilActivated();
    manager->SendEvent(DefaultEventKeys::PostBestScoreKey(), 7);
    manager->SendEvent(DefaultEventKeys::CreateExtKey("Combo"), 3);  // a key gone before the answer
    EXPECT_EQ(firebase.events.size(), 0u) << "held until the answer";
    EXPECT_EQ(logged(), 0);
    manager->Activate(consents);
    // Acceptance releases both held events in the order sent, so the combo event is at index 1.
    // The later send makes it 3, while after a refusal the count stays at 0 throughout.
    EXPECT_EQ(firebase.events.size(), consents ? 2u : 0u);
    if (consents) {
      EXPECT_EQ(firebase.events[1].name, "post_ext_combo");
    }
    manager->SendEvent(DefaultEventKeys::PostBestScoreKey(), 8);
    EXPECT_EQ(firebase.events.size(), consents ? 3u : 0u);
  }
  // The refusal above: no service was started, nothing reached any adapter.
  EXPECT_EQ(tenjin.connects, 1) << "only the accepted round started Tenjin";
  // A baseline is needed because the accepted round's events are still counted in the other three
  // fakes.
  const size_t before = sent();
  EXPECT_EQ(logged(), 0);
  manager->SetConsented(true);
  manager->SendEvent(DefaultEventKeys::PostBestScoreKey(), 9);
  EXPECT_EQ(tenjin.connects, 2);
  EXPECT_EQ(tenjin.optedIn, true);
  EXPECT_EQ(firebase.collectionEnabled, true);
  // Compared with "greater than" because one event may reach several services, so the total can
  // rise by more than one.
  EXPECT_GT(sent(), before);
  // One line, for the score of 9: events held or sent under the refusal are not replayed when
  // consent comes later.
  EXPECT_EQ(logged(), 1);
  // A player who never answers costs bounded memory: the oldest events are kept, later ones dropped.
  auto waiting = AnalyticsManager::CreateForDebug();
  waiting->HoldUntilActivated();
  // Sends 40 events more than may be held; exactly MaxHeldEvents lines must appear after
  // activation.
  for (size_t i = 0; i < AnalyticsManager::MaxHeldEvents + 40; ++i) waiting->SendEvent(DefaultEventKeys::PostBestScoreKey(), 1);
  log.lines.clear();
  waiting->Activate(true);
  EXPECT_EQ(logged(), static_cast<long>(AnalyticsManager::MaxHeldEvents));
  // Withdrawing consent has to switch the running services off as well as stop new events.
  manager->SetConsented(false);
  EXPECT_EQ(tenjin.optedIn, false);
  EXPECT_EQ(firebase.collectionEnabled, false);
  const size_t afterWithdrawal = sent();
  manager->SendEvent(DefaultEventKeys::PostBestScoreKey(), 10);
  EXPECT_EQ(sent(), afterWithdrawal);
  AnalyticsServices::ResetInstanceForTests();
}

TEST(AnalyticsServicesTest, FacebookSettingsAreChecked) {
  QuietLog quiet;
  platform::FakeFacebook facebook;
  AnalyticsServices& services = AnalyticsServices::Instance();
  LogCapture errors(engine::LogLevel::Error);
  EXPECT_FALSE(services.IsValidFacebookAnalyticsSettings(""));
  EXPECT_FALSE(services.IsValidFacebookAnalyticsSettings("0"));
  EXPECT_FALSE(services.IsValidFacebookAnalyticsSettings(AnalyticsServices::DemoFacebookAppId));
  // With no argument, the check reads the ids from the Facebook service, and two ids are refused
  // even though neither is a bad value by itself.
  facebook.appIds = {"1", "2"};
  EXPECT_FALSE(services.IsValidFacebookAnalyticsSettings());
  EXPECT_EQ(errors.lines.back(), "FacebookSettings.AppIds must be single.");
  // Four refused checks, each logging one error.
  EXPECT_EQ(errors.lines.size(), 4u);
}

TEST(EventKeyFilterTest, CombinatorsFlattenAndCancel) {
  auto one = std::make_shared<OneArgFilter>();
  auto zero = std::make_shared<ZeroArgFilter>();
  auto notOne = EventKeyFilterExtensions::Not(one);
  // A double negation gives back the very same object, not an equal wrapper around it.
  EXPECT_EQ(EventKeyFilterExtensions::Not(notOne), one);
  auto both = std::dynamic_pointer_cast<AndFilter>(
      EventKeyFilterExtensions::And(EventKeyFilterExtensions::And(notOne, zero), std::make_shared<AllFilter>()));
  // The inner And is merged into the outer one, giving three filters in one list instead of two
  // with one nested.
  EXPECT_EQ(both->Filters().size(), 3u);
  // A key without arguments passes both notOne and zero; the stage key has one argument and fails
  // them. The empty AndFilter below has nothing to fail, so it accepts the stage key.
  EXPECT_TRUE(both->IsTargetEventKey(DefaultEventKeys::Play10TimesKey()));
  EXPECT_FALSE(both->IsTargetEventKey(DefaultEventKeys::StartStageKey()));
  EXPECT_TRUE(AndFilter().IsTargetEventKey(DefaultEventKeys::StartStageKey()));
}

}  // namespace
