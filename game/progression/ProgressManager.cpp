/*
 * Turns match events into named user-data counters and gathers the achievements announced as
 * unlocked. Awake subscribes to the announcements and OnDestroy removes the handler; in between,
 * unlocked grows with duplicates kept. After the match, EarnedGold sums the collected rewards and
 * ShowGameResult adds a challenge goal and shows each goal once. Egg skins are achievements too:
 * the random and the unlock-all paths both go through Hatch, which raises the egg's counter and
 * unlocks it by hand.
 */
#include "game/progression/ProgressManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/user/AchievementManager.h"
#include "framework/user/SkinManager.h"
#include "framework/user/UserDataManager.h"
#include "game/progression/AchievementViewer.h"
#include "game/progression/UnlockSkinDialog.h"

using Orvane::Achievement;
using Orvane::AchievementManager;

namespace {
constexpr size_t kCounterRoom = 64;
}  // namespace

const std::string ProgressManager::kEatRainbowPeople = "EatRainbowPeople";

void ProgressManager::Awake() {
  AutoCreateSingletonComponent::Awake();
  // A first match adds its counters to the user data: room for them now.
  Orvane::UserDataManager::Instance().ReserveExtensionValues(kCounterRoom);
  engine::Ref<ProgressManager> self(this);
  auto& achievements = AchievementManager::Instance();
  // Subscribed before ManualInit, so whatever is announced from that call on is collected. The
  // handle is kept because OnDestroy needs it to remove this handler.
  unlockHandle = achievements.OnAchievementUnlocked.Add([self](const AchievementManager::AchievementList& list) {
    if (self) self->unlocked.insert(self->unlocked.end(), list.begin(), list.end());
  });
  achievements.ManualInit(RewardAchievements);
}

void ProgressManager::OnDestroy() {
  // The set outlives the scene; a later announcement must not reach a dead list.
  if (Orvane::AchievementManager::IsLoaded()) AchievementManager::Instance().OnAchievementUnlocked.Remove(unlockHandle);
  AutoCreateSingletonComponent::OnDestroy();
}

// A known key has its old best and total loaded and the new value merged in, with the highest
// value as best. A new key starts with both equal: a first EatPeople(5) gives best 5 and total 5.
void ProgressManager::RegisterParameter(const std::string& key, int value) {
  auto& user = Orvane::UserDataManager::Instance();
  Orvane::ExtensionValue v;
  if (user.Data().HasKey(key)) {
    v = {user.GetBestValue(key), user.GetTotalValue(key)};
    v.RegisterNewParam(value, Orvane::BestIs::Highest);
  } else {
    v = {value, value};
  }
  user.AddValue(key, v);
}

std::map<std::string, Orvane::ExtensionValue> ProgressManager::data() const {
  return Orvane::UserDataManager::Instance().AllExtensionValues();
}

int ProgressManager::EarnedGold() const {
  int gold = 0;
  for (const auto& a : unlocked) {
    // Locked entries pay nothing, so the challenge goal added by ShowGameResult does not raise the
    // sum. With a 100-coin goal collected twice and a locked one of 50, the result is 200.
    if (a && a->IsUnlocked()) gold += a->earnGold;
  }
  return gold;
}

std::vector<std::shared_ptr<Achievement>> ProgressManager::UnlockedThisMatch() const {
  std::vector<std::shared_ptr<Achievement>> list;
  for (const auto& a : unlocked) {
    if (a && a->IsUnlocked()) list.push_back(a);
  }
  return list;
}

std::vector<std::shared_ptr<Achievement>> ProgressManager::GetChallengingAchivements() const {
  const auto& set = AchievementManager::Instance().achievements;
  // The order is the priority: the water tower is considered only once the stadium goal is
  // unlocked or absent, and so on down the list.
  for (const char* param : {"BreakStadium", "BreakWaterTower", "BreakSkyscraper", "BreakTower"}) {
    const auto it = std::find_if(set.begin(), set.end(), [param](const auto& a) {
      // Only the goal with value 1 matches, so larger goals on the same counter are never the
      // challenge.
      return a && a->ParamName() == param && a->Value() == 1;
    });
    // A goal the set lacks (or that is not a measured one) is passed over.
    auto goal = it == set.end() ? nullptr : std::dynamic_pointer_cast<Achievement>(*it);
    if (goal && !goal->IsUnlocked()) return {goal};
  }
  return {};
}

void ProgressManager::ShowGameResult(std::function<void()> onComplete) {
  const auto challenge = GetChallengingAchivements();
  // The goal stays in the list, so ExistUnlock is true from here on even if the match unlocked
  // nothing.
  unlocked.insert(unlocked.end(), challenge.begin(), challenge.end());
  if (unlocked.empty() || !viewer) {
    // With nothing to show, or no viewer, the caller is continued at once; otherwise the callback
    // is handed to the viewer.
    if (onComplete) onComplete();
    return;
  }
  std::vector<std::shared_ptr<Orvane::AchievementBase>> distinct;
  // Compares with Equals and keeps the first occurrence, so A, B, A becomes A, B. The collected
  // list itself keeps its duplicates, which EarnedGold counts.
  for (const auto& a : unlocked) {
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const auto& d) { return a->Equals(d.get()); });
    if (!seen) distinct.push_back(a);
  }
  viewer->OpenWith(distinct, std::move(onComplete));
}

// Null entries are not counted here, whereas GetAllSkinCount counts every entry.
int ProgressManager::GetRemainSkinCount() const {
  return static_cast<int>(std::count_if(RewardAchievements.begin(), RewardAchievements.end(),
                                        [](const auto& a) { return a && !a->IsUnlocked(); }));
}

// The egg must not be null; both callers test it. Saving is left to them, so unlocking many eggs
// needs a single save.
void ProgressManager::Hatch(const std::shared_ptr<Orvane::AchievementBase>& egg) {
  RegisterParameter(egg->ParamName(), 1);
  AchievementManager::Instance().ManualUnlock(egg);
}

std::shared_ptr<Orvane::AchievementBase> ProgressManager::HatchRandom() {
  std::vector<std::shared_ptr<Orvane::AchievementBase>> locked;
  for (const auto& a : RewardAchievements) {
    if (a && !a->IsUnlocked()) locked.push_back(a);
  }
  // Null means that no egg is left; nothing is sent or saved in that case.
  if (locked.empty()) return nullptr;
  // The result is used directly as an index, so this relies on the upper bound being excluded:
  // three locked eggs allow 0, 1 and 2.
  auto egg = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
  Hatch(egg);
  Orvane::Analytics::AnalyticsManager::Instance().SendEvent(
      Orvane::Analytics::DefaultEventKeys::UnlockAchievementKey(), egg->GetKey());
  // Saved before any dialog opens, so the skin is kept even if the player quits while it shows.
  Orvane::UserDataManager::Instance().SaveData();
  return egg;
}

void ProgressManager::UnlockRandomSkin(std::function<void()> onFinish) {
  const auto egg = HatchRandom();
  const auto skins = egg ? Orvane::SkinManager::Instance().GetSkinsWithAchievement(egg.get())
                         : std::vector<std::shared_ptr<Orvane::Skin>>{};
  UnlockSkinDialog* dialog = skins.empty() || !unlockSkinDialog || !dialogParent ? nullptr
                                                                                 : unlockSkinDialog(*dialogParent);
  // No egg, no skin for it or no way to make the dialog: onFinish still runs, so the caller never
  // waits. An egg hatched above stays hatched.
  if (!dialog) {
    if (onFinish) onFinish();
    return;
  }
  // The dialog presents one skin, the first, even if several belong to the egg.
  dialog->Show(skins.front(), std::move(onFinish));
}

void ProgressManager::ForceUnlockAllSkins() {
  auto& achievements = AchievementManager::Instance();
  achievements.ManualInit(RewardAchievements);
  for (const auto& a : RewardAchievements) {
    if (a && !a->IsUnlocked()) Hatch(a);
  }
  Orvane::UserDataManager::Instance().SaveData();
}

// Locks the achievements only; it neither resets the counters that Hatch raised nor saves the user
// data.
void ProgressManager::ResetData() {
  for (const auto& a : RewardAchievements) {
    if (a) a->Lock();
  }
}
