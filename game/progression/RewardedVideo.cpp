#include "game/progression/RewardedVideo.h"

RewardedVideo::Source& RewardedVideo::Current() {
  static Source source;
  return source;
}

bool RewardedVideo::IsLoaded() {
  if (Current().isLoaded) return Current().isLoaded();
  // Not wired yet: AdManager::IsRewardBasedVideoLoaded — until ads exist no video is ever ready.
  return false;
}

void RewardedVideo::Show(std::function<void(bool)> done) {
  if (Current().show) {
    Current().show(std::move(done));
    return;
  }
  // Not wired yet: AdManager::ShowRewardBasedVideo — without ads the request fails at once.
  if (done) done(false);
}

void RewardedVideo::SetSource(Source source) { Current() = std::move(source); }
