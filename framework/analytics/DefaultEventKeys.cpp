/*
 * Defines the event keys that callers pass to SendEvent, each joining an event name with its
 * parameter names. The fixed keys are built once on first use and shared by reference. The Create
 * functions build a new key by value on each call, because their names depend on an argument. In
 * every key the parameter names must follow the order of the template types, since values are
 * boxed and passed on by position.
 */
#include "framework/analytics/DefaultEventKeys.h"

#include <algorithm>
#include <cctype>

namespace Orvane::Analytics {
namespace {
using E = DefaultEventKeys::EventName;
using P = DefaultEventKeys::ParameterName;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

// Replaces the first "{0}" only, whose three characters are the 3 below: "a_{0}_b" with "gem"
// gives "a_gem_b". A pattern without the mark comes back unchanged.
std::string DefaultEventKeys::Format(const char* pattern, const std::string& value) {
  std::string text = pattern;
  const auto pos = text.find("{0}");
  return pos == std::string::npos ? text : text.replace(pos, 3, value);
}

// Each use defines one accessor with a function-local static key, initialised once even when
// threads race for it. The arguments after the type go to the key's constructor: the event name,
// then one name per value.
#define CHOMP_KEY(Name, Type, ...)              \
  const Type& DefaultEventKeys::Name() {        \
    static const Type key(__VA_ARGS__);         \
    return key;                                 \
  }

// EventKey<> carries no values, so only the event name is given.
CHOMP_KEY(BeginTutorialKey, EventKey<>, E::BeginTutorial())
CHOMP_KEY(CompleteTutorialKey, EventKey<bool>, E::CompleteTutorial(), P::Success())
CHOMP_KEY(PostBestScoreKey, EventKey<int>, E::PostBestScore, P::Score())
CHOMP_KEY(UnlockAchievementKey, EventKey<std::string>, E::UnlockAchievement(), P::AchievementId())
CHOMP_KEY(PostRateScoreKey, EventKey<int>, E::PostRateScore, P::Score())
CHOMP_KEY(StartInterstitialAdKey, EventKey<std::string>, E::StartInterstitialAd, P::AdKey)
CHOMP_KEY(ClickInterstitialAdKey, EventKey<std::string>, E::ClickInterstitialAd, P::AdKey)
CHOMP_KEY(EndInterstitialAdKey, EventKey<std::string>, E::EndInterstitialAd, P::AdKey)
CHOMP_KEY(NotLoadedInterstitialAdKey, EventKey<std::string>, E::NotLoadedInterstitialAd, P::AdKey)
CHOMP_KEY(StartRewardAdKey, EventKey<std::string>, E::StartRewardAd, P::AdKey)
CHOMP_KEY(ClickRewardAdKey, EventKey<std::string>, E::ClickRewardAd, P::AdKey)
CHOMP_KEY(NotLoadedRewardAdKey, EventKey<std::string>, E::NotLoadedRewardAd, P::AdKey)
CHOMP_KEY(ShowBannerKey, EventKey<std::string>, E::ShowBanner, P::AdKey)
CHOMP_KEY(ClickBannerKey, EventKey<std::string>, E::ClickBanner, P::AdKey)
CHOMP_KEY(ChangeSkinKey, EventKey<std::string>, E::ChangeSkin, P::SkinId)
CHOMP_KEY(StartStageKey, EventKey<std::string>, E::StartStage, P::StageName())
CHOMP_KEY(FirstStartStageKey, EventKey<std::string>, E::StartStageFirst, P::StageName())
CHOMP_KEY(Play10TimesKey, EventKey<>, E::Play10Times)
#undef CHOMP_KEY

// Keys whose type has a comma cannot go through the macro.
const EventKey<int, std::string, int>& DefaultEventKeys::PostScoreKey() {
  // The names pair with the types in order: an int score, a string group and an int continue
  // count. Swapping the two int names would still compile but would report each number under the
  // other's name.
  static const EventKey<int, std::string, int> key(E::PostScore(), P::Score(), P::ScoreGroup, P::ContinueCount);
  return key;
}
const EventKey<std::string, std::string>& DefaultEventKeys::StartCrossPromotionAdKey() {
  static const EventKey<std::string, std::string> key(E::StartCrossPromotionAd, P::AppIdentifierKey, P::AdFileNameKey);
  return key;
}
const EventKey<std::string, std::string>& DefaultEventKeys::ClickCrossPromotionAdKey() {
  static const EventKey<std::string, std::string> key(E::ClickCrossPromotionAd, P::AppIdentifierKey, P::AdFileNameKey);
  return key;
}
const EventKey<std::string, bool>& DefaultEventKeys::EndRewardAdKey() {
  // The string goes with AdKey and the bool with AdWatchAll.
  static const EventKey<std::string, bool> key(E::EndRewardAd, P::AdKey, P::AdWatchAll);
  return key;
}
const EventKey<std::string, int>& DefaultEventKeys::GetSkinKey() {
  static const EventKey<std::string, int> key(E::GetSkin, P::SkinId, P::Quantity());
  return key;
}
const EventKey<std::string, std::string>& DefaultEventKeys::UnlockGroupAchievementKey() {
  // The lambda lets the index be changed on a local key before the result becomes the shared const
  // one.
  static const EventKey<std::string, std::string> key = [] {
    EventKey<std::string, std::string> k(E::UnlockAchievement(), P::AchievementGroup, P::AchievementId());
    // Indexes count from 0, so 1 makes the achievement id the main parameter rather than the group
    // before it.
    k.mainParamIndex_ = 1;
    return k;
  }();
  return key;
}
const EventKey<std::string, bool>& DefaultEventKeys::EndStageKey() {
  static const EventKey<std::string, bool> key(E::EndStage, P::StageName(), P::Success());
  return key;
}
const EventKey<std::string, int>& DefaultEventKeys::FirstClearStageKey() {
  static const EventKey<std::string, int> key(E::ClearStageFirst, P::StageName(), P::FailureCountBeforeClear());
  return key;
}
const EventKey<std::string, int64_t, int>& DefaultEventKeys::PostStageScoreKey() {
  // Shares its event name with PostScoreKey but has other parameters: the stage name comes first
  // and the score is 64 bits wide, so larger scores fit than in that key's int.
  static const EventKey<std::string, int64_t, int> key(E::PostScore(), P::StageName(), P::Score(), P::ContinueCount);
  return key;
}

EventKey<int> DefaultEventKeys::CreateExtKey(const std::string& key) {
  // Only the caller's part is lowercased: "Level" gives "post_ext_level". Keys differing only in
  // case therefore share one event.
  return EventKey<int>("post_ext_" + Lower(key), P::Value);
}
EventKey<int> DefaultEventKeys::CreateExtBestKey(const std::string& key) {
  // The suffix keeps best values in an event of their own: "Level" gives "post_ext_level_best".
  return EventKey<int>("post_ext_" + Lower(key) + "_best", P::Value);
}
EventKey<std::string, int> DefaultEventKeys::CreateGetAnyItemEventKey(const std::string& itemType) {
  // The item type goes into both the event name and the id parameter's name, with its case kept,
  // unlike in the ext keys. "Gem" and "gem" thus make different events.
  return EventKey<std::string, int>(Format(E::GetAnyItem, itemType), Format(P::AnyItemId, itemType), P::Quantity());
}
EventKey<std::string, int> DefaultEventKeys::CreateConsumeAnyItemEventKey(const std::string& itemType) {
  // Uses the same parameter names as the matching get key, so for one item type only the event
  // name tells gains from spending.
  return EventKey<std::string, int>(Format(E::ConsumeAnyItem, itemType), Format(P::AnyItemId, itemType),
                                    P::Quantity());
}

}  // namespace Orvane::Analytics
