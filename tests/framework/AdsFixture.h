#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "StorageFixture.h"
#include "framework/ads/AdManager.h"
#include "fakes/FakeAdNetwork.h"
#include "fakes/FakeNetworkReachability.h"
#include "platform/RuntimePlatform.h"

/// An ad manager of the class defaults (no configuration asset) over a fake ad network, on a fake
/// Android device with a network, stepped frame by frame. Analytics go to the
/// log (a development build), so the captured lines show every ad event.
class AdsTest : public StorageTest {
 protected:
  using AdManager = Orvane::Ads::AdManager;
  using Error = AdManager::Error;

  void SetUp() override {
    StorageTest::SetUp();
    // The class defaults, not the shipped asset.
    engine.app().assetsPath = dir.path();
    platform::RuntimePlatformInfo::SetRunningForTests(platform::RuntimePlatform::Android);
  }
  void TearDown() override {
    AdManager::ResetInstanceForTests();
    platform::RuntimePlatformInfo::SetRunningForTests(std::nullopt);
    StorageTest::TearDown();
  }
  /// The manager, set to drive the fake network with ids for Android.
  AdManager& Ads(bool initUnits = true) {
    AdManager& ads = AdManager::Instance();
    ads.mediationType = Orvane::Ads::AdMediationType::ApplovinMax;
    ads.modeInDevelopmentBuild = AdManager::AdMode::SameAsRelease;
    ads.maxAdIdsForAndroid->BannerId = "b";
    ads.maxAdIdsForAndroid->InterstitialId = "i";
    ads.maxAdIdsForAndroid->RewardedVideoId = "r";
    ads.showsBannerOnOpen = false;
    if (initUnits) {
      ads.InitAdMediation();
      ads.InitAdUnits();
    }
    return ads;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 30.0);
  }
  /// Logged analytics events whose line starts with the text.
  int Events(const std::string& prefix) const {
    return static_cast<int>(std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
      return l.rfind("AnalyticsEvent:" + prefix, 0) == 0;
    }));
  }

  platform::FakeAdNetwork network;
  platform::FakeNetworkReachability reachability;
  LogCapture log;
};
