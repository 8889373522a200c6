/*
 * Drives an ad manager against a fake ad network and checks both the calls it makes and the
 * errors, callbacks and analytics lines it gives back. Each test obtains the manager from Ads(),
 * plays the network's part with network.Raise, then calls Step so that queued callbacks and log
 * lines come out. Refusals can be read straight after a show call, while ad results need a frame
 * first. Time-based holds are moved with the fake clock instead of with frames.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "AdsFixture.h"
#include "engine/core/Application.h"
#include "framework/conditions/ConditionFactory.h"

namespace {
using Orvane::Ads::AdReward;
using Orvane::Conditions::ConditionFactory;
using platform::AdNetworkListener;

class AdManagerTest : public AdsTest {
 protected:
  std::optional<Error> failure;
  // The outer optional tells whether the success callback ran at all, the inner one whether it
  // carried a reward. Demo mode sets the outer and leaves the inner empty, so a test of success
  // alone doesn't prove a payout.
  std::optional<std::optional<AdReward>> success;
  // Results land in the fixture's fields because the callbacks of an accepted video run only in a
  // later frame, after this helper has returned.
  void Reward(AdManager& ads, const std::string& key = AdManager::DefaultRewardBasedVideoAdKey) {
    ads.ShowRewardBasedVideoWithKey(
        key, [this](std::optional<AdReward> r) { success = r; }, [this](Error e) { failure = e; });
  }
  // Works only for refusals, which are reported during the call: the lambda writes to a local that
  // is gone once the helper returns. None means that no refusal was reported.
  Error Interstitial(AdManager& ads) {
    Error result = Error::None;
    ads.ShowInterstitial({}, [&result](Error e) { result = e; });
    return result;
  }
};

TEST_F(AdManagerTest, StartsTheUnitsAndKeepsFullScreenAdsLoaded) {
  AdManager& ads = Ads();
  EXPECT_EQ(network.Calls(), (std::vector<std::string>{"SetSdkKey", "InitializeSdk", "LoadInterstitial:i",
                                                       "LoadRewardedAd:r"}));
  // A failed load is retried after a delay counted across frames: one frame later there is still
  // only the load from the start, and by the fifth the second has gone out.
  network.Raise([](AdNetworkListener& l) { l.OnInterstitialLoadFailed("i", 204); });
  Step();
  EXPECT_EQ(network.Count("LoadInterstitial:i"), 1) << "the reload waits its interval";
  Step(4);
  EXPECT_EQ(network.Count("LoadInterstitial:i"), 2);
  EXPECT_TRUE(ads.IsInitedAdMediation() && ads.IsInitedAdUnits());
}

TEST_F(AdManagerTest, EachFormatReportsItsFirstFailingGate) {
  // Units are left unstarted so that the earliest gates can be seen. Each later step opens one
  // gate or closes an earlier one, so the reported error shows which check comes first.
  AdManager& ads = Ads(false);
  EXPECT_EQ(Interstitial(ads), Error::NotInitedYet);
  ads.SetConditionToShow("gated", ConditionFactory::NonSatisfied());
  Reward(ads, "gated");
  EXPECT_EQ(failure, Error::SkippedByConditionToShow) << "the condition comes before the start of the units";
  ads.InitAdMediation();
  ads.InitAdUnits();
  EXPECT_EQ(Interstitial(ads), Error::NotLoadedYet);
  // The interstitial is still not loaded here, so the changed answer shows that the network check
  // precedes the loaded check.
  reachability.reachable = false;
  EXPECT_EQ(Interstitial(ads), Error::NotInternetReachable);
  Reward(ads);
  EXPECT_EQ(failure, Error::NotInternetReachable);
  // With the device still offline, NotAvailable shows that a format switched off is reported
  // before the network is looked at.
  ads.usesRewardBasedVideo = false;
  Reward(ads);
  EXPECT_EQ(failure, Error::NotAvailable);
  Error banner = Error::None;
  ads.ShowBannerWithKey("gated", [] {}, [&banner](Error e) { banner = e; });
  EXPECT_EQ(banner, Error::SkippedByConditionToShow);
  ads.isAvailable = false;
  EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::NotAvailable);
  // The log lines need a frame to appear. Of the interstitial refusals above, only the one for
  // NotLoadedYet leaves a notloaded event.
  Step();
  EXPECT_EQ(Events("ad_interstitial_notloaded"), 1);
}

TEST_F(AdManagerTest, AnInterstitialRunsItsCourseAndIsThenHeldBackThirtySeconds) {
  AdManager& ads = Ads();
  bool done = false;
  network.Raise([](AdNetworkListener& l) { l.OnInterstitialLoaded("i"); });
  ads.ShowInterstitial([&done] { done = true; });
  EXPECT_EQ(network.Count("ShowInterstitial:i"), 1);
  // The whole life of the ad is raised in one go before any frame runs, which shows that the
  // queued events keep their effect and that the second click is dropped.
  network.Raise([](AdNetworkListener& l) {
    l.OnInterstitialDisplayed("i");
    l.OnInterstitialClicked("i");
    l.OnInterstitialClicked("i");
    l.OnInterstitialHidden("i");
  });
  EXPECT_FALSE(done) << "callbacks wait for the main thread's next frame";
  Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(ads.InterstitialsShown(), 1);
  EXPECT_EQ(Events("ad_interstitial_start, ad_key=default_interstitial"), 1);
  EXPECT_EQ(Events("ad_interstitial_click"), 1) << "one click per ad on screen";
  EXPECT_EQ(Events("ad_interstitial_end"), 1);
  Step(4);
  EXPECT_EQ(network.Count("LoadInterstitial:i"), 2) << "a closed interstitial is replaced";
  // The replacement must be loaded before the hold is tested, otherwise NotLoadedYet could be the
  // answer instead of the condition.
  network.Raise([](AdNetworkListener& l) { l.OnInterstitialLoaded("i"); });
  clock.Advance(std::chrono::seconds(29));
  EXPECT_EQ(Interstitial(ads), Error::SkippedByConditionToShow);
  // The limit is inclusive: at 29 seconds the ad is refused, at exactly 30 it is allowed.
  clock.Advance(std::chrono::seconds(1));
  EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::None);
}

TEST_F(AdManagerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  AdManager& ads = Ads();
  network.Raise([](AdNetworkListener& l) { l.OnRewardedAdLoaded("r"); });
  Reward(ads);
  // Hidden arrives with no reward event before it, and that absence is what makes the close count
  // as a skip by the user.
  network.Raise([](AdNetworkListener& l) {
    l.OnRewardedAdDisplayed("r");
    l.OnRewardedAdHidden("r");
  });
  Step();
  EXPECT_EQ(failure, Error::SkippedByUser);
  EXPECT_FALSE(success);
  EXPECT_EQ(Events("ad_reward_end, ad_key=default_reward, ad_watch_all=False"), 1);
  EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::NotLoadedYet) << "closing early leaves the interstitial free";

  // Cleared so that the later check of failure speaks for the second video alone. The second round
  // also needs its own load event, as the first ad has been used up.
  failure.reset();
  network.Raise([](AdNetworkListener& l) { l.OnRewardedAdLoaded("r"); });
  Reward(ads);
  network.Raise([](AdNetworkListener& l) {
    l.OnRewardedAdDisplayed("r");
    l.OnRewardedAdReceivedReward("r", "coins", 3);
    l.OnRewardedAdHidden("r");
  });
  Step();
  ASSERT_TRUE(success && *success);
  EXPECT_EQ((*success)->Label(), "coins");
  EXPECT_FLOAT_EQ((*success)->Amount(), 3.0f);
  EXPECT_FALSE(failure);
  EXPECT_EQ(Events("ad_reward_end, ad_key=default_reward, ad_watch_all=True"), 1);
  // Loaded first, so that the only thing left to refuse the interstitial ten seconds later is the
  // hold started by the paid video.
  network.Raise([](AdNetworkListener& l) { l.OnInterstitialLoaded("i"); });
  clock.Advance(std::chrono::seconds(10));
  EXPECT_EQ(ads.EnsureCanShowInterstitial(), Error::SkippedByConditionToShow) << "a paid video holds ads back";
}

TEST_F(AdManagerTest, TheBannerShowsWhenLoadedAndReportsAFailedLoadOnce) {
  AdManager& ads = Ads();
  int shown = 0;
  std::optional<Error> failed;
  // The fixture turns off the banner on open, so the single CreateBanner call counted next comes
  // from this request.
  ads.ShowBanner(Orvane::Ads::AdPosition::TopCenter, [&shown] { ++shown; }, [&failed](Error e) { failed = e; });
  EXPECT_EQ(network.Count("CreateBanner:b:1"), 1);
  network.Raise([](AdNetworkListener& l) {
    l.OnBannerLoaded("b");
    l.OnBannerClicked("b");
  });
  Step();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(network.Count("ShowBanner:b"), 1);
  EXPECT_EQ(Events("ad_banner_show, ad_key=default_banner"), 1);
  EXPECT_EQ(Events("ad_banner_click"), 1);
  EXPECT_TRUE(ads.IsBannerShown());
  // No position is passed this time, yet the recorded call has the same text as the first one.
  ads.ShowBanner([&shown] { ++shown; }, [&failed](Error e) { failed = e; });
  EXPECT_EQ(network.Count("CreateBanner:b:1"), 2) << "the stored position is reused";
  network.Raise([](AdNetworkListener& l) { l.OnBannerLoadFailed("b", -1000); });
  // Ten frames is double what the interstitial's reload needed in the first test, so a retry on
  // that interval would have shown up in the count.
  Step(10);
  EXPECT_EQ(failed, Error::FailedToLoad);
  EXPECT_EQ(network.Count("CreateBanner"), 2) << "a failed banner is not retried";
}

TEST_F(AdManagerTest, WithoutMatchingIdsNothingEverLoads) {
  // Has to come before Ads(), which starts the mediation and so settles which platform's ids are
  // used. The fixture's teardown restores the platform.
  platform::RuntimePlatformInfo::SetRunningForTests(platform::RuntimePlatform::LinuxPlayer);
  AdManager& ads = Ads();
  EXPECT_EQ(ads.CurrentAdMediation()->BannerId, "unexpected");
  EXPECT_TRUE(network.Calls().empty());
  // The units did start, so the answer is NotLoadedYet and not NotInitedYet, even though the
  // network was never called.
  EXPECT_EQ(Interstitial(ads), Error::NotLoadedYet);
}

TEST_F(AdManagerTest, DemoModeGrantsRewardedVideosAtOnce) {
  if (!engine::Application::isDevelopmentBuild()) GTEST_SKIP() << "demo mode exists in development builds only";
  AdManager& ads = Ads(false);
  // Set after Ads(), which puts the mode back to SameAsRelease. With units unstarted and the
  // device offline, any other mode would be refused, so a success shows that demo mode skips those
  // gates.
  ads.modeInDevelopmentBuild = AdManager::AdMode::Demo;
  reachability.reachable = false;
  Reward(ads);
  ASSERT_TRUE(success);
  EXPECT_FALSE(*success) << "no reward object in demo mode";
  EXPECT_TRUE(network.Calls().empty());
  ads.InitAdMediation();
  EXPECT_EQ(ads.CurrentAdMediation()->InterstitialId, "test-max-android-interstitial");
}

}  // namespace
