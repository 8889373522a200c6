#pragma once

#include <cstdint>
#include <string>

#include "framework/analytics/EventKey.h"

namespace Orvane::Analytics {

/// The framework's standard event keys with their event and parameter names.
class DefaultEventKeys {
 public:
  /// Event names.
  class EventName {
   public:
    static constexpr const char* PostBestScore = "post_best_score";
    static constexpr const char* PostRateScore = "post_rate_score";
    static constexpr const char* StartStage = "stage_start";
    static constexpr const char* EndStage = "stage_end";
    static constexpr const char* StartStageFirst = "stage_first_start";
    static constexpr const char* ClearStageFirst = "stage_first_end";
    static constexpr const char* Play10Times = "play_10_times";
    static constexpr const char* StartInterstitialAd = "ad_interstitial_start";
    static constexpr const char* NotLoadedInterstitialAd = "ad_interstitial_notloaded";
    static constexpr const char* ClickInterstitialAd = "ad_interstitial_click";
    static constexpr const char* EndInterstitialAd = "ad_interstitial_end";
    static constexpr const char* StartRewardAd = "ad_reward_start";
    static constexpr const char* NotLoadedRewardAd = "ad_reward_notloaded";
    static constexpr const char* ClickRewardAd = "ad_reward_click";
    static constexpr const char* EndRewardAd = "ad_reward_end";
    static constexpr const char* ShowBanner = "ad_banner_show";
    static constexpr const char* ClickBanner = "ad_banner_click";
    static constexpr const char* StartCrossPromotionAd = "ad_crosspromotion_start";
    static constexpr const char* ClickCrossPromotionAd = "ad_crosspromotion_click";
    static constexpr const char* GetSkin = "skin_get";
    static constexpr const char* ChangeSkin = "skin_change";
    static constexpr const char* GetAnyItem = "{0}_get";
    static constexpr const char* ConsumeAnyItem = "{0}_consume";
    /// The analytics service's predefined tutorial-begin event.
    static std::string BeginTutorial() { return "tutorial_begin"; }
    /// The predefined tutorial-complete event.
    static std::string CompleteTutorial() { return "tutorial_complete"; }
    /// The predefined post-score event.
    static std::string PostScore() { return "post_score"; }
    /// The predefined unlock-achievement event.
    static std::string UnlockAchievement() { return "unlock_achievement"; }
  };

  /// Parameter names.
  class ParameterName {
   public:
    static constexpr const char* ScoreGroup = "score_group";
    static constexpr const char* ContinueCount = "continue_count";
    static constexpr const char* SuperplayCount = "superplay_count";
    static constexpr const char* Value = "value";
    static constexpr const char* AdKey = "ad_key";
    static constexpr const char* AdWatchAll = "ad_watch_all";
    static constexpr const char* AppIdentifierKey = "app_identifier";
    static constexpr const char* AdFileNameKey = "ad_file_name";
    static constexpr const char* SkinId = "skin_id";
    static constexpr const char* AnyItemId = "{0}_id";
    static constexpr const char* AchievementGroup = "achievement_group";
    /// The predefined success parameter.
    static std::string Success() { return "success"; }
    /// The predefined score parameter.
    static std::string Score() { return "score"; }
    /// The predefined achievement-id parameter.
    static std::string AchievementId() { return "achievement_id"; }
    /// The predefined level-name parameter.
    static std::string StageName() { return "level_name"; }
    /// The predefined quantity parameter.
    static std::string Quantity() { return "quantity"; }
    /// "failure_count".
    static std::string FailureCountBeforeClear() { return "failure_count"; }
  };

  /// Tutorial started.
  static const EventKey<>& BeginTutorialKey();
  /// Tutorial finished (success).
  static const EventKey<bool>& CompleteTutorialKey();
  /// A finished game's score (score, score group, continues).
  static const EventKey<int, std::string, int>& PostScoreKey();
  /// A new best score.
  static const EventKey<int>& PostBestScoreKey();
  /// An achievement unlocked (achievement id).
  static const EventKey<std::string>& UnlockAchievementKey();
  /// The rating the player gave.
  static const EventKey<int>& PostRateScoreKey();
  /// Interstitial shown (ad key).
  static const EventKey<std::string>& StartInterstitialAdKey();
  /// Interstitial clicked.
  static const EventKey<std::string>& ClickInterstitialAdKey();
  /// Cross-promotion shown (app identifier, file name).
  static const EventKey<std::string, std::string>& StartCrossPromotionAdKey();
  /// Cross-promotion clicked.
  static const EventKey<std::string, std::string>& ClickCrossPromotionAdKey();
  /// Interstitial closed.
  static const EventKey<std::string>& EndInterstitialAdKey();
  /// Interstitial wanted but not loaded.
  static const EventKey<std::string>& NotLoadedInterstitialAdKey();
  /// Rewarded video shown.
  static const EventKey<std::string>& StartRewardAdKey();
  /// Rewarded video clicked.
  static const EventKey<std::string>& ClickRewardAdKey();
  /// Rewarded video closed (ad key, watched to the end).
  static const EventKey<std::string, bool>& EndRewardAdKey();
  /// Rewarded video wanted but not loaded.
  static const EventKey<std::string>& NotLoadedRewardAdKey();
  /// Banner shown.
  static const EventKey<std::string>& ShowBannerKey();
  /// Banner clicked.
  static const EventKey<std::string>& ClickBannerKey();
  /// Skin obtained (skin id, quantity).
  static const EventKey<std::string, int>& GetSkinKey();
  /// Skin chosen.
  static const EventKey<std::string>& ChangeSkinKey();
  /// An achievement of a group unlocked (group, achievement id); main parameter 1.
  static const EventKey<std::string, std::string>& UnlockGroupAchievementKey();
  /// Stage started (stage name).
  static const EventKey<std::string>& StartStageKey();
  /// Stage ended (stage name, cleared).
  static const EventKey<std::string, bool>& EndStageKey();
  /// Stage started for the first time.
  static const EventKey<std::string>& FirstStartStageKey();
  /// Stage cleared for the first time (stage name, failures before).
  static const EventKey<std::string, int>& FirstClearStageKey();
  /// A cleared stage's score (stage name, score, continues).
  static const EventKey<std::string, int64_t, int>& PostStageScoreKey();
  /// The tenth game played.
  static const EventKey<>& Play10TimesKey();

  /// "post_ext_<key in lower case>" with "value".
  static EventKey<int> CreateExtKey(const std::string& key);
  /// "post_ext_<key in lower case>_best" with "value".
  static EventKey<int> CreateExtBestKey(const std::string& key);
  /// "<type>_get" with "<type>_id" and the quantity.
  static EventKey<std::string, int> CreateGetAnyItemEventKey(const std::string& itemType);
  /// "<type>_consume" with "<type>_id" and the quantity.
  static EventKey<std::string, int> CreateConsumeAnyItemEventKey(const std::string& itemType);

 private:
  static std::string Format(const char* pattern, const std::string& value);
};

}  // namespace Orvane::Analytics
