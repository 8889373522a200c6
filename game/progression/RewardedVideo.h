#pragma once

#include <functional>

/// The game's one door to rewarded videos for the progression screens: is a
/// video ready, and show one with a yes/no answer. Tests may put their own
/// source in front; a null source means the ad manager's.
class RewardedVideo {
 public:
  /// What a source does: report readiness, and show with a completion.
  struct Source {
    std::function<bool()> isLoaded;
    std::function<void(std::function<void(bool)>)> show;
  };

  /// True when a rewarded video can be shown right now.
  static bool IsLoaded();
  /// Shows one; done(true) when the reward was earned, done(false) otherwise.
  static void Show(std::function<void(bool)> done);
  /// Replaces the source (an empty source restores the ad manager's).
  static void SetSource(Source source);

 private:
  static Source& Current();
};
