/*
 * Runs the consent flow end to end against fake services and checks what is asked, stored and
 * started. A typical test calls Launch with a region, answers through the dialog's buttons, raises
 * the ad network's verdict, steps frames and then reads the counters on the fakes. Stored
 * preferences outlive a Launch, which is how later launches are tested, and the fakes' counters
 * keep adding up across them. A template hook connects the manager to MakeDialog and counts the
 * dialogs built for it. Some tests bypass the flow and drive a separate manager or a lone dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StorageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/consent/ApplovinConsentChecker.h"
#include "framework/consent/ConsentManager.h"
#include "framework/consent/SensitiveResion.h"
#include "framework/storage/EncryptedPrefs.h"
#include "fakes/FakeAdNetwork.h"
#include "fakes/FakeEngineAnalytics.h"
#include "fakes/FakeFacebook.h"
#include "fakes/FakeFirebaseAnalytics.h"
#include "fakes/FakeTenjin.h"
#include "fakes/FakeUrlOpener.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "platform/AdMobConsentBridge.h"
#include "platform/StoredSettings.h"

using namespace Orvane;
using Orvane::Consent::ConsentDialog;
using Orvane::Consent::ConsentManager;

namespace {
// Builds by hand the object tree that ConsentDialog works on: a background, a panel holding three
// buttons, and an indicator next to the panel. Tests look up the names ConsentDialog and Panel
// with GameObject::Find, so renaming either one here makes those checks fail, or pass for the
// wrong reason.
ConsentDialog* MakeDialog() {
  using engine::GameObject;
  auto* root = GameObject::CreateWith<engine::RectTransform>("ConsentDialog");
  root->AddComponent<engine::Canvas>();
  auto* d = root->AddComponent<ConsentDialog>();
  d->scaler = root->AddComponent<engine::CanvasScaler>();
  auto group = [&](const char* name, engine::Transform& parent) {
    return GameObject::CreateWith<engine::RectTransform>(name, &parent)->AddComponent<engine::CanvasGroup>();
  };
  d->background = group("Background", root->transform());
  d->dialog = group("Panel", root->transform());
  // Reads d->dialog when it is called, not when it is defined, so the panel must be assigned
  // before the first button is made.
  auto button = [&](const char* name) {
    auto* go = GameObject::CreateWith<engine::RectTransform>(name, &d->dialog->transform());
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  };
  d->plivacyPolicyButton = button("Policy");
  d->acceptButton = button("Accept");
  d->declineButton = button("Decline");
  // The downcast holds because CreateWith was asked for a RectTransform as the object's transform.
  d->indicator = static_cast<engine::RectTransform*>(
      &GameObject::CreateWith<engine::RectTransform>("Indicator", &root->transform())->transform());
  // Comes after the assignments above, so that SetUp runs with all the parts in place.
  d->SetUp();
  return d;
}

// Simulates one install: StorageTest supplies the storage, the fakes take the place of the outside
// services, and Launch may be called several times over the same data.
class ConsentTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    platform::UrlOpener::SetCurrent(&opener);
    // A new analytics manager for each test, so that events still held by an earlier one cannot
    // reach this test's fakes.
    Analytics::AnalyticsManager::SetInstanceForTests(Analytics::AnalyticsManager::CreateForRelease());
    // The lambda holds a pointer to this fixture while the hook itself is global, so TearDown has
    // to clear it before the fixture is destroyed.
    ConsentManager::DefaultDialogTemplate() = [this] {
      ++dialogsMade;
      return MakeDialog();
    };
  }
  // Clears the global hook and the opener pointer while the members they refer to still exist, and
  // only then lets the base class tear down.
  void TearDown() override {
    ConsentManager::DefaultDialogTemplate() = nullptr;
    platform::UrlOpener::SetCurrent(nullptr);
    StorageTest::TearDown();
  }
  // A launch: fresh singletons over the same stored data.
  ConsentManager& Launch(const std::string& region) {
    // The order matters. The old manager goes first, the region is set next, and Instance() comes
    // last because the flow has already started when it returns: a dialog can be showing at once.
    // Analytics and remote configuration managers are not reset here, so a test that needs new
    // ones replaces them itself.
    ConsentManager::ResetInstanceForTests();
    Analytics::AnalyticsServices::ResetInstanceForTests();
    platform::DeviceLocale::SetRegionOverride(region);
    return ConsentManager::Instance();
  }
  // Advances simulated time by 1/30 second a frame, so Step(20) covers about 0.67 seconds without
  // any real waiting.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 30.0);
  }
  // The ad network reports that consent does not apply to this player; the report reaches the main thread.
  void Verdict() {
    // Raising the event is not enough by itself. The frames stepped afterwards let the report
    // arrive before the caller checks the state.
    network.Raise([](platform::AdNetworkListener& l) { l.OnSdkInitialized(2); });
    Step(2);
  }
  // Checks activity in the hierarchy, so a panel under a hidden parent counts as not showing, and
  // so does a panel that no longer exists.
  bool DialogShowing() {
    engine::GameObject* panel = engine::GameObject::Find("Panel");
    return panel && panel->activeInHierarchy();
  }
  platform::FakeUrlOpener opener;
  platform::FakeAdNetwork network;
  platform::FakeTenjin tenjin;
  platform::FakeFirebaseAnalytics firebase;
  platform::FakeFacebook facebook;
  // Counts only dialogs made through the template hook; a direct call to MakeDialog leaves it
  // alone.
  int dialogsMade = 0;
};

TEST_F(ConsentTest, ASensitiveRegionAsksOnceAndStartsTheServicesOnlyAfterAccepting) {
  ConsentManager& consent = Launch("DE");
  ASSERT_TRUE(DialogShowing());
  EXPECT_EQ(tenjin.connects, 0) << "nothing starts before the answer";
  EXPECT_FALSE(consent.IsDecided());
  EXPECT_TRUE(consent.IsInitializing());
  consent.Init();
  EXPECT_EQ(dialogsMade, 1) << "a second Init while the flow runs is ignored";
  consent.Dialog()->PlivacyPolicyButton()->onClick.Invoke();
  // Comparing the whole vector also proves that the page was opened exactly once.
  EXPECT_EQ(opener.opened, std::vector<std::string>{ConsentManager::PrivacyPolicyURL});
  EXPECT_TRUE(DialogShowing()) << "the policy leaves the question open";
  consent.Dialog()->AcceptButton()->onClick.Invoke();
  EXPECT_EQ(tenjin.connects, 1);
  EXPECT_EQ(tenjin.optedIn, true);
  EXPECT_TRUE(consent.IsInitializing()) << "the spinner shows until the ad network has its verdict";
  Verdict();
  EXPECT_TRUE(Ads::AdManager::Instance().IsInitedAdUnits());
  EXPECT_TRUE(consent.IsInitialized());
  EXPECT_FALSE(consent.IsInitializing());
  EXPECT_TRUE(consent.IsDecided());
  // Reads the record straight from storage instead of asking the manager, which could answer from
  // memory.
  const auto stored = IOUtility::EncryptedPrefs::LoadEncryptedObject<Consent::ConsentData>(ConsentManager::ConsentKey);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ConsentToTallow, Ternary::True);
  EXPECT_EQ(stored->IsSensitiveRegionForTallow, Ternary::True);
  Step();
  EXPECT_EQ(engine::GameObject::Find("ConsentDialog"), nullptr) << "the dialog goes when the flow ends";

  // The counters are not reset between launches. Connects going from 1 to 2 shows that the stored
  // answer started the services again, while dialogsMade staying at 1 shows that nobody was asked.
  Launch("DE");
  EXPECT_EQ(dialogsMade, 1) << "the second launch does not ask again";
  EXPECT_EQ(tenjin.connects, 2);
}

// "No, thanks" is an answer: stored, the ads go on without personalisation, and every analytics
// service and the remote configuration stay out, now and at every later launch, until the player
// accepts in the privacy settings.
TEST_F(ConsentTest, ARefusalIsStoredAndKeepsEveryServiceOutUntilAcceptedLater) {
  platform::FakeEngineAnalytics engineService;
  // Adds up the activity of all the analytics fakes. No term can be negative, so a sum of 0 means
  // that each service stayed untouched.
  auto anything = [&] {
    return tenjin.connects + tenjin.events.size() + firebase.events.size() + facebook.events.size() +
           facebook.activations + engineService.events.size() + firebase.userProperties.size();
  };
  auto send = [] { Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::PostBestScoreKey(), 5); };
  // Capturing begins before Launch so that a token line logged while the flow starts would be seen
  // too.
  LogCapture tokens;
  RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
  ConsentManager& consent = Launch("DE");
  auto& remote = RemoteConfig::RemoteConfigManager::Instance();
  ASSERT_TRUE(DialogShowing());
  // Sent while the question is open, so this event is held. The check after the refusal proves
  // that it was dropped and not delivered late.
  send();
  EXPECT_TRUE(remote.IsHoldingFetches()) << "the remote configuration waits for the answer";
  // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
  EXPECT_EQ(std::count_if(tokens.lines.begin(), tokens.lines.end(),
                          [](const std::string& l) { return l.rfind("Instance ID Token", 0) == 0; }),
            0)
      << "not even its token is asked for";
  consent.Dialog()->DeclineButton()->onClick.Invoke();
  EXPECT_EQ(consent.IsConsentedToTallow(), Ternary::False);
  EXPECT_TRUE(consent.IsDecided()) << "a refusal is an answer";
  EXPECT_EQ(consent.TrackingConsent(), Ternary::False);
  EXPECT_FALSE(platform::AdMobConsentBridge::IsPersonalized());
  Verdict();
  EXPECT_TRUE(Ads::AdManager::Instance().IsInitedAdUnits()) << "ads still run, not personalised";
  send();
  EXPECT_EQ(anything(), 0u) << "held events are dropped and later ones never sent";

  // The next launch reads the stored refusal: no question, every service still out.
  Analytics::AnalyticsManager::SetInstanceForTests(Analytics::AnalyticsManager::CreateForRelease());
  RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
  ConsentManager& again = Launch("DE");
  EXPECT_EQ(dialogsMade, 1);
  Verdict();
  send();
  EXPECT_EQ(anything(), 0u) << "a stored refusal opts every service out";
  EXPECT_FALSE(platform::AdMobConsentBridge::IsPersonalized());
  // Starts as true so that a callback that is not called fails the test as well: only a call that
  // reports an error sets it to false.
  bool fetched = true;
  RemoteConfig::RemoteConfigManager::Instance().FetchAsync(
      [&](RemoteConfig::RemoteConfigManager::Error e) { fetched = e == RemoteConfig::RemoteConfigManager::Error::None; });
  EXPECT_FALSE(fetched) << "no fetch is made without consent";

  // SETTINGS > PRIVACY > ACCEPT: everything starts at once.
  again.ShowDialogToChangeConsent();
  ASSERT_TRUE(DialogShowing());
  again.Dialog()->AcceptButton()->onClick.Invoke();
  EXPECT_EQ(again.IsConsentedToTallow(), Ternary::True);
  EXPECT_EQ(again.TrackingConsent(), Ternary::True);
  EXPECT_TRUE(platform::AdMobConsentBridge::IsPersonalized());
  send();
  EXPECT_EQ(tenjin.optedIn, true);
  // Four events have been sent by now: before the answer, after the refusal, after the second
  // launch and after accepting. Only the last one arrives, hence 1.
  EXPECT_EQ(firebase.events.size(), 1u) << "events flow from the tap on";
  Step();
  EXPECT_FALSE(DialogShowing());
}

TEST_F(ConsentTest, RegionsDecideWhetherToAsk) {
  struct Case {
    const char* region;
    bool asks;
  };
  // The lower-case "de" does not ask although "DE" does, so region codes are matched by case. The
  // empty string is the case of a device that gives no region.
  for (const Case& c : std::vector<Case>{{"DE", true}, {"GI", true}, {"CH", true}, {"US", false}, {"JP", false},
                                         {"de", false}, {"", false}}) {
    // The region decision is stored with the consent record, so without this the first case, "DE",
    // would decide for all the later ones.
    IOUtility::EncryptedPrefs::DeleteAll();
    dialogsMade = 0;
    ConsentManager& consent = Launch(c.region);
    // Without a region the result can come from a debug setting, as the next test shows, so only
    // the absence of a dialog is checked for that case.
    if (!std::string(c.region).empty()) {
      EXPECT_EQ(consent.IsSensitiveRegionForTallow(), c.asks) << c.region;
    }
    EXPECT_EQ(dialogsMade > 0, c.asks) << c.region;
    // Regions that ask are left with their dialog open and unanswered, so the end of the flow can
    // be checked only for the others.
    if (!c.asks) {
      Verdict();
      EXPECT_TRUE(consent.IsInitialized()) << c.region;
      EXPECT_EQ(tenjin.optedIn, true) << "a region that does not ask starts with consent: " << c.region;
    }
  }
  // Pins both sizes, which differ by one, so an edit to the region list has to be matched here.
  EXPECT_EQ(Consent::SensitiveResion::SensitiveRegions().size(), 68u);
  EXPECT_EQ(Consent::SensitiveResion::ListedRegions().size(), 69u);
}

// The first query stores its result. Turning the setting from true to false then changes nothing,
// neither for this manager nor for a second one that starts from the stored record.
TEST_F(ConsentTest, ADevelopmentBuildWithoutARegionUsesItsSettingOnceAndKeepsIt) {
  platform::DeviceLocale::SetRegionOverride("");
  auto manager = ConsentManager::Create();  // not the process instance, so no flow runs
  manager->isSensitiveRegionForDebug = true;
  EXPECT_TRUE(manager->IsSensitiveRegionForTallow());
  manager->isSensitiveRegionForDebug = false;
  EXPECT_TRUE(manager->IsSensitiveRegionForTallow()) << "decided once per install";
  EXPECT_TRUE(ConsentManager::Create()->IsSensitiveRegionForTallow()) << "read back from the stored record";
}

TEST_F(ConsentTest, ResetDeletesTheRecordButStartsNoFlowThisLaunch) {
  ConsentManager& consent = Launch("US");
  // Set to something other than 0 first, so that the 0 read after Reset shows that Reset cleared
  // it.
  platform::StoredSettings::SetApplovinSensitivity(1);
  consent.Reset();
  EXPECT_FALSE(IOUtility::EncryptedPrefs::HasEncryptedKey(ConsentManager::ConsentKey));
  EXPECT_EQ(platform::StoredSettings::ApplovinSensitivity(), 0);
  EXPECT_EQ(dialogsMade, 0);
  // Opened after Reset, so that the one expected line can come only from the rejected Undefined
  // value.
  LogCapture errors(engine::LogLevel::Error);
  consent.SetConsentToTallow(Ternary::Undefined);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Consent.ConsentToTallow must not be Ternary.Undefined."});
}

TEST_F(ConsentTest, TheAdNetworkCheckerReadsItsStoredVerdict) {
  auto& checker = Consent::ApplovinConsentChecker::instance();
  // The checker is shared by the whole process, so it is reset here and again at the end to keep
  // its verdict out of other tests.
  checker.Reset();
  EXPECT_TRUE(checker.ShouldShowIndicator());
  EXPECT_FALSE(checker.IsDecided());
  std::vector<bool> finished;
  Launch("DE").Dialog()->AcceptButton()->onClick.Invoke();
  // Init registers the callback before the verdict is delivered by a direct call. The one-element
  // vector proves that it ran once, with true.
  checker.Init([&](bool ok) { finished.push_back(ok); });
  checker.OnSdkInitialized(Consent::ApplovinConsentChecker::Applies);
  EXPECT_EQ(finished, std::vector<bool>{true}) << "our consent given, the network's follows";
  EXPECT_EQ(checker.GetSensitivity(), "True");
  EXPECT_EQ(checker.GetConsent(), "True");
  EXPECT_TRUE(checker.IsDecided());
  EXPECT_FALSE(checker.ShouldShowIndicator());
  checker.Reset();
}

TEST_F(ConsentTest, TheDialogFitsTheScreenAndShowsItsPartsAtOnce) {
  struct Case {
    int w, h;
    engine::Vector2 reference;
  };
  // The longer side divided by the shorter gives the shape of the reference: 1920/1080 equals both
  // 800/450 and 1600/900, and a square screen gets a square reference.
  for (const Case& c : std::vector<Case>{{1080, 1920, {800, 450}}, {1920, 1080, {1600, 900}}, {1000, 1000, {900, 900}}}) {
    EXPECT_EQ(ConsentDialog::ReferenceResolutionFor(c.w, c.h).x, c.reference.x);
    EXPECT_EQ(ConsentDialog::ReferenceResolutionFor(c.w, c.h).y, c.reference.y);
  }
  ConsentDialog* d = MakeDialog();
  EXPECT_FALSE(d->dialog->gameObject().activeSelf());
  // A duration of 0 finishes inside the call, which is why no frame is stepped before the checks.
  d->ShowDialog(0);
  EXPECT_TRUE(d->AcceptButton()->interactable());
  EXPECT_FLOAT_EQ(d->dialog->alpha, 1);
  d->ShowDialog(0.5f);
  EXPECT_FALSE(d->AcceptButton()->interactable()) << "no input while the panel fades in";
  // 20 frames are about 0.67 seconds, longer than the 0.5 second fade, so the buttons must accept
  // input again. The fade is also over before sequences are counted below.
  Step(20);
  EXPECT_TRUE(d->AcceptButton()->interactable());
  d->ShowIndicator();
  d->ShowIndicator();
  Step(3);
  EXPECT_EQ(d->RunningSequenceCount(), 1) << "one rotation however often it is shown";
  EXPECT_NE(d->indicator->localEulerAngles().z, 0.0f);
  // Hiding the background ends the dialog: after one frame the whole root object is gone, not just
  // the background.
  d->HideBackground(0);
  Step();
  EXPECT_EQ(engine::GameObject::Find("ConsentDialog"), nullptr);
}

}  // namespace
