/*
 * Checks how cross-promotions are chosen, addressed, played and tracked. App and Manager load a
 * list of promoted apps, MakePlayer builds the player that shows one, and Play takes the next
 * entry from the manager. Impressions go to a real HTTP server on this machine, while clicks go to
 * a fake URL opener. Frames are simulated but the network is not, so the impression test mixes
 * frame steps with short sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/crosspromotion/CrossPromotionAdManager.h"
#include "framework/crosspromotion/CrossPromotionAdPlayer.h"
#include "fakes/FakeAdvertisingId.h"
#include "fakes/FakeUrlOpener.h"
#include "support/LocalHttpServer.h"

namespace {
using namespace Orvane::CrossPromotion;

// Derives the title and clip from the id, so "a" gives "Title of a" and "a_clip", and tests can
// predict event text from the id alone. Only the Android links are filled, matching the
// platform=android parameter expected below.
CrossPromotionAdSetting App(const std::string& id, const std::string& click, const std::string& impression) {
  CrossPromotionAdSetting s;
  s.AppTitleText = "Title of " + id;
  s.AppIdentifier = id;
  s.VideoClip = id + "_clip";
  s.AndroidClickLink = click;
  s.AndroidImpressionLink = impression;
  return s;
}

// Resets the manager both before and after a test because it is a singleton whose list and
// position would otherwise carry over.
class CrossPromotionTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    CrossPromotionAdManager::ResetInstanceForTests();
    platform::UrlOpener::SetCurrent(&opener);
  }
  void TearDown() override {
    CrossPromotionAdManager::ResetInstanceForTests();
    platform::UrlOpener::SetCurrent(nullptr);
    AdsTest::TearDown();
  }
  // Works on the current instance and replaces its list, so a second call within a test swaps the
  // promotions without a reset. LoadData has to follow the assignment, as it builds the available
  // list from these settings.
  CrossPromotionAdManager& Manager(std::vector<CrossPromotionAdSetting> apps) {
    CrossPromotionAdManager& m = CrossPromotionAdManager::Instance();
    m.presetCrossPromotionAdSettings = CrossPromotionAdSettings{std::move(apps)};
    m.LoadData();
    return m;
  }
  // A player on a screen, with its button, title, clip and group.
  CrossPromotionAdPlayer* MakePlayer() {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("CrossPromotion");
    // Kept inactive while it is assembled, so the player becomes active only once its parts are
    // assigned and playOnStart is off. Playback then waits for the test's own call to Play.
    go->SetActive(false);
    auto* player = go->AddComponent<CrossPromotionAdPlayer>();
    player->canvasGroup = go->AddComponent<engine::CanvasGroup>();
    player->crossPromotionAdButton = go->AddComponent<engine::Button>();
    engine::GameObject* video = engine::GameObject::CreateWith<engine::RectTransform>("Video", &go->transform());
    video->AddComponent<engine::RawImage>();
    video->AddComponent<VideoPlayer>();
    player->uiVideoPlayer = video->AddComponent<UIVideoPlayer>();
    engine::GameObject* title = engine::GameObject::CreateWith<engine::RectTransform>("Title", &go->transform());
    player->adTitle = title->AddComponent<engine::Text>();
    player->playOnStart = false;
    go->SetActive(true);
    return player;
  }
  platform::FakeAdvertisingId advertisingId;
  platform::FakeUrlOpener opener;
};

TEST_F(CrossPromotionTest, PromotionsWalkTheListFromARandomStartAndNeverThisApp) {
  const std::string self = engine::Application::identifier();
  CrossPromotionAdManager& m = Manager({App("a", "", ""), App(self, "", ""), App("b", "", ""), App("c", "", "")});
  ASSERT_EQ(m.availableCrossPromotionAdSettings.size(), 3u);
  // Replaces the random start with a known one. The step goes from 2 to the next entry and wraps
  // to 0, so four calls over a, b, c give "abca".
  m.currentCrossPromotionAdIndex = 2;
  std::string order;
  for (int i = 0; i < 4; ++i) order += m.GetNextAvailableCrossPromotionAdSetting()->AppIdentifier;
  EXPECT_EQ(order, "abca");
  // Once this app is filtered out the list is empty, and the manager answers with null instead of
  // looping.
  EXPECT_EQ(Manager({App(self, "", "")}).GetNextAvailableCrossPromotionAdSetting(), nullptr);
}

TEST_F(CrossPromotionTest, AddressesCarryTheEscapedDeviceFactsAndNoIdWithoutTracking) {
  CrossPromotionAdManager& m = CrossPromotionAdManager::Instance();
  const std::string bundle = engine::Application::identifier();
  // With no id known yet the parameter is still sent, with an empty value.
  EXPECT_EQ(m.WithParameters("https://t.example/c"),
            "https://t.example/c?advertising_id=&bundle_id=" + bundle + "&platform=android");
  advertisingId.Answer("id with space&more", false);
  EXPECT_EQ(m.AdvertisingId(), "") << "tracking is off";
  // Asks for the id again so that the second answer, now with tracking allowed, is taken up. In
  // the address the spaces become %20 and the ampersand %26, which keeps the id from splitting
  // into two parameters.
  m.LoadAdID();
  advertisingId.Answer("id with space&more", true);
  EXPECT_EQ(m.WithParameters("https://t.example/c"),
            "https://t.example/c?advertising_id=id%20with%20space%26more&bundle_id=" + bundle + "&platform=android");
}

TEST_F(CrossPromotionTest, ConcurrentImpressionReachesTheTrackerAndTheClickOpensTheStorePage) {
  LocalHttpServer tracker;
  tracker.Serve("/impression", "ok");
  CrossPromotionAdManager& m = Manager({App("com.orvane.tanks", "https://store.example/tanks", tracker.Url("/impression"))});
  // The id is answered before Play, because the impression address is expected to carry it.
  m.LoadAdID();
  advertisingId.Answer("a1b2", true);
  CrossPromotionAdPlayer* player = MakePlayer();
  player->Play();
  for (int i = 0; i < 300 && Events("ad_crosspromotion_start") == 0; ++i) Step();
  EXPECT_EQ(player->adTitle->text(), "Title of com.orvane.tanks");
  EXPECT_EQ(Events("ad_crosspromotion_start, app_identifier=com.orvane.tanks, ad_file_name=com.orvane.tanks_clip"), 1);
  // The request runs in real time, outside the simulated frames, so this polls for up to about 2.5
  // seconds and leaves as soon as a path arrives.
  for (int i = 0; i < 500 && tracker.paths().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(tracker.paths().size(), 1u);
  EXPECT_EQ(tracker.paths()[0], "/impression?advertising_id=a1b2&bundle_id=" + engine::Application::identifier() +
                                    "&platform=android");
  player->crossPromotionAdButton->onClick.Invoke();
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].rfind("https://store.example/tanks?advertising_id=a1b2&bundle_id=", 0), 0u);
  EXPECT_EQ(Events("ad_crosspromotion_click"), 1);
  bool received = false;
  // The answer needs both real time to arrive and frames to be logged, so each round steps once
  // and then sleeps briefly.
  for (int i = 0; i < 500 && !received; ++i) {
    Step();
    received = std::find(log.lines.begin(), log.lines.end(), "Received: ok") != log.lines.end();
    if (!received) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(received) << "the tracker's answer is logged";
}

TEST_F(CrossPromotionTest, EmptyAddressesSendNothingAndNoPromotionHidesThePlayer) {
  Manager({App("com.orvane.farm", "", "")});
  CrossPromotionAdPlayer* player = MakePlayer();
  player->Play();
  Step(5);
  // An empty click link leaves the button without a handler, so a tap does nothing.
  EXPECT_TRUE(player->crossPromotionAdButton->onClick.IsEmpty());
  EXPECT_EQ(Events("ad_crosspromotion_start"), 0);
  Manager({});
  // Opened after the list is emptied, so that only the warning from Play is compared.
  LogCapture warnings(engine::LogLevel::Warning);
  player->Play();
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"no cross-promotion-ad available"});
  EXPECT_EQ(player->canvasGroup->alpha, 0.0f);
  EXPECT_FALSE(player->canvasGroup->blocksRaycasts);
}

}  // namespace
