/*
 * Routes readiness checks and showing to a replaceable source kept in one static, falling back to
 * the ad manager for whichever of the two functions is empty.
 */
#include "game/progression/RewardedVideo.h"

#include <memory>

#include "framework/ads/AdManager.h"

RewardedVideo::Source& RewardedVideo::Current() {
  static Source source;
  return source;
}

bool RewardedVideo::IsLoaded() {
  if (Current().isLoaded) return Current().isLoaded();
  return Orvane::Ads::AdManager::Instance().IsRewardBasedVideoLoaded();
}

void RewardedVideo::Show(std::function<void(bool)> done) {
  if (Current().show) {
    Current().show(std::move(done));
    return;
  }
  // Exactly one answer either way: the reward, or the gate or skip that stopped it.
  auto answer = std::make_shared<std::function<void(bool)>>(std::move(done));
  // Both callbacks hold the same function through the shared pointer, which keeps it alive until
  // the last of them is released. An empty function is skipped.
  Orvane::Ads::AdManager::Instance().ShowRewardBasedVideo(
      [answer](const std::optional<Orvane::Ads::AdReward>&) {
        if (*answer) (*answer)(true);
      },
      [answer](Orvane::Ads::AdManager::Error) {
        if (*answer) (*answer)(false);
      });
}

void RewardedVideo::SetSource(Source source) { Current() = std::move(source); }
