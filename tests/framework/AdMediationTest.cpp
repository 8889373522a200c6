/*
 * Checks the layer of ad ids and state beneath the ad manager: how a mediation type is read from
 * text, when a set of ids counts as valid, how it is copied, and how its loaded and shown flags
 * move with network events. The last test covers the panel painted behind the banner. Tests that
 * need a manager take it from the shared fixture and alter its settings, because validity and
 * layout both depend on them.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "framework/ads/AdMediationTypeConverter.h"
#include "framework/ads/ApplovinMaxAdMediation.h"
#include "framework/ads/BannerBackground.h"
#include "framework/ads/MopubWaterfallAdMediation.h"

namespace {
using namespace Orvane::Ads;
using platform::RuntimePlatform;

TEST(AdMediationTypeConverterTest, ReadsTheNameLoosely) {
  // Case, spaces, underscores and hyphens are all ignored, so " Applovin-Max " and "APPLOVIN_MAX"
  // come down to the same name.
  for (const char* max : {"ApplovinMax", "applovinmax", "APPLOVIN_MAX", " Applovin-Max ", "app lovin max"}) {
    EXPECT_EQ(AdMediationTypeConverter::ConvertToAdMediationType(max), AdMediationType::ApplovinMax) << max;
  }
  // There is no error result: an empty, partial or unknown name falls back to MopubWaterfall.
  for (const char* other : {"", "Applovin", "MopubWaterfall", "max", "ironsource"}) {
    EXPECT_EQ(AdMediationTypeConverter::ConvertToAdMediationType(other), AdMediationType::MopubWaterfall) << other;
  }
}

class AdMediationTest : public AdsTest {};

TEST_F(AdMediationTest, ValidityFollowsTheFormatsInUse) {
  AdManager& ads = Ads(false);
  ApplovinMaxAdMediation ids(RuntimePlatform::Android);
  // Trim strips blanks and line breaks at both ends, so " i " and "r\n" become "i" and "r" in the
  // text below.
  ids.InterstitialId = " i ";
  ids.RewardedVideoId = "r\n";
  ids.Trim();
  EXPECT_EQ(ids.ToString(), "SDK [B:, I:i, R:r]");
  EXPECT_FALSE(ids.IsValid(ads)) << "no banner id while banners are used";
  // An id is demanded only for a format the manager uses, so the same ids turn valid once banners
  // are switched off.
  ads.usesBanner = false;
  EXPECT_TRUE(ids.IsValid(ads));
  ads.usesBanner = true;
  ids.BannerId = "b";
  EXPECT_TRUE(ads.HasEnabledAdIDs(RuntimePlatform::Android)) << "the fixture's Android ids are complete";
  EXPECT_FALSE(ads.HasEnabledAdIDs(RuntimePlatform::IPhonePlayer));
}

TEST_F(AdMediationTest, CloneKeepsIdsAndRefusesUnknownTypes) {
  MopubWaterfallAdMediation mopub(RuntimePlatform::IPhonePlayer);
  mopub.BannerId = "b";
  // The object's class and its Type now disagree on purpose, to show that Clone goes by Type while
  // still copying the ids and platform.
  mopub.Type = AdMediationType::ApplovinMax;
  auto copy = mopub.Clone();
  ASSERT_TRUE(copy);
  EXPECT_NE(dynamic_cast<ApplovinMaxAdMediation*>(copy.get()), nullptr) << "the type picks the class";
  EXPECT_EQ(copy->BannerId, "b");
  EXPECT_EQ(copy->Platform, RuntimePlatform::IPhonePlayer);
  // A value outside the known types gives a null copy and one logged error, so callers of Clone
  // must check the result.
  mopub.Type = static_cast<AdMediationType>(3);
  LogCapture errors(engine::LogLevel::Error);
  EXPECT_EQ(mopub.Clone(), nullptr);
  EXPECT_EQ(errors.lines, std::vector<std::string>{"Unsupported AdMediation Type"});
}

TEST_F(AdMediationTest, FlagsChangeBeforeTheEventIsRaised) {
  AdManager& ads = Ads();
  AdMediation& m = *ads.CurrentAdMediation();
  // The handlers sample the flags at the moment of the event. hiddenSeen starts true, so the false
  // expected later can come only from its handler.
  bool loadedSeen = false, hiddenSeen = true;
  m.OnBannerFailed.Add([&](const std::string&, const std::string&) { loadedSeen = m.IsBannerLoaded(); });
  m.OnInterstitialHidden.Add([&](const std::string&) { hiddenSeen = m.IsInterstitialLoaded(); });
  network.Raise([](platform::AdNetworkListener& l) { l.OnBannerLoaded("b"); });
  EXPECT_TRUE(m.IsBannerShown());
  // The first failure follows a successful load and destroys the banner; the second finds nothing
  // loaded, so the destroy count stays at one.
  network.Raise([](platform::AdNetworkListener& l) { l.OnBannerLoadFailed("b", 204); });
  EXPECT_FALSE(loadedSeen);
  EXPECT_FALSE(m.IsBannerShown());
  EXPECT_EQ(network.Count("DestroyBanner:b"), 1) << "a banner that had loaded is destroyed";
  network.Raise([](platform::AdNetworkListener& l) { l.OnBannerLoadFailed("b", 204); });
  EXPECT_EQ(network.Count("DestroyBanner:b"), 1) << "nothing loaded, nothing to destroy";
  network.Raise([](platform::AdNetworkListener& l) { l.OnInterstitialLoaded("i"); });
  EXPECT_TRUE(m.IsInterstitialLoaded());
  network.Raise([](platform::AdNetworkListener& l) { l.OnInterstitialHidden("i"); });
  EXPECT_FALSE(hiddenSeen);
}

TEST_F(AdMediationTest, TheBannerCoverPaintsWhiteForATransparentColourAndFollowsThePosition) {
  AdManager& ads = Ads();
  BannerBackground* cover = ads.bannerBackground();
  ASSERT_NE(cover, nullptr);
  // Only the zero alpha matters here: the red, green and blue parts are discarded and white is
  // used.
  cover->Show(engine::Color(0.2f, 0.3f, 0.4f, 0.0f));
  EXPECT_TRUE(cover->gameObject().activeSelf());
  EXPECT_EQ(cover->innerCover->color(), engine::Color::white());
  auto* inner = static_cast<engine::RectTransform*>(&cover->innerCover->transform());
  EXPECT_EQ(inner->anchorMin(), engine::Vector2(0, 0)) << "bottom centre by default";
  // The cover is laid out again explicitly after the position changes. The anchor's y goes from 0
  // at the bottom to 1 at the top while x stays 0.
  ads.bannerPosition = AdPosition::TopLeft;
  cover->DoLayout();
  EXPECT_EQ(inner->anchorMin(), engine::Vector2(0, 1));
  EXPECT_TRUE(cover->outerCover->gameObject().activeSelf());
  // Hiding the banner through the manager takes the cover down with it.
  ads.HideBanner();
  EXPECT_FALSE(cover->gameObject().activeSelf());
}

}  // namespace
