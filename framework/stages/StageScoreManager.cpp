/*
 * Keeps one record per stage, in stores shared by 100 stages, and the last played, last cleared
 * and highest cleared numbers in a store of their own. StartStage, Fail and Success each read the
 * record, change a copy, store it and update the stage numbers; only then do they report to
 * analytics, and the two endings also to the user data, where those are switched on. A match is an
 * optional StartStage followed by Fail or Success. The flag isStartStageCalled, kept in the
 * record, makes such a pair count as one play.
 */
#include "framework/stages/StageScoreManager.h"

#include "engine/math/Saturating.h"
#include "platform/StoredRange.h"
#include <cstdio>
#include <memory>

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/storage/IKeyValueStoreRepository.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/user/UserDataManager.h"

namespace Orvane {
namespace {
using Analytics::AnalyticsManager;
using Analytics::DefaultEventKeys;

std::unique_ptr<StageScoreManager>& DefaultSlot() {
  static std::unique_ptr<StageScoreManager> manager;
  return manager;
}
}  // namespace

StageScoreManager& StageScoreManager::Default() {
  auto& slot = DefaultSlot();
  if (!slot) {
    slot = std::make_unique<StageScoreManager>(
        DefaultKey, [](int64_t best, int64_t score) { return score > best; }, KeyValueStore::Repo());
  }
  return *slot;
}

void StageScoreManager::ResetDefaultForTests() { DefaultSlot().reset(); }

// Members are initialised in declaration order, so name must stay declared before metaDataStore,
// whose store is opened under it.
StageScoreManager::StageScoreManager(std::string name_, std::function<bool(int64_t, int64_t)> isBetterScore_,
                                     IKeyValueStoreRepository& kvsRepository_)
    : name(std::move(name_)),
      metaDataStore(kvsRepository_.Get(name + ".MetaData")),
      isBetterScore(std::move(isBetterScore_)),
      kvsRepository(kvsRepository_) {}

int StageScoreManager::ReadStageId(const char* key) const {
  return platform::StoredRange::Clamp(name + ".MetaData " + key, metaDataStore.GetInt(key, 0), 0, MaxStageId);
}

void StageScoreManager::WriteStageId(const char* key, int stageId) { metaDataStore.Set(key, stageId); }

std::string StageScoreManager::ToKVSKey(int stageId) const {
  // Integer division drops the last two digits: stage 1234 gives 1200, so stages 1200 to 1299
  // share a store.
  return name + ".Til" + std::to_string(stageId / 100 * 100);
}

KeyValueStore& StageScoreManager::GetStore(int stageId) {
  const std::string k = ToKVSKey(stageId);
  auto it = scoreStores.find(k);
  if (it != scoreStores.end()) return *it->second;
  // The key already begins with the manager's name, so stage 1234 of "Normal" opens
  // "Normal.Normal.Til1200"; a different name here would not find records already stored.
  KeyValueStore& store = kvsRepository.Get(name + "." + k);
  scoreStores.emplace(k, &store);
  return store;
}

std::string StageScoreManager::GetStageName(int stageId) const {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%06d", stageId);
  return name + ":" + digits;
}

std::optional<ScoreSet> StageScoreManager::GetRecord(int stageId) {
  KeyValueStore& store = GetStore(stageId);
  const std::string key = std::to_string(stageId);
  if (!store.HasKey(key)) return std::nullopt;
  ScoreSet record = store.Get<ScoreSet>(key);
  // A damaged record was moved aside by the store; it counts as none.
  if (!store.HasKey(key)) return std::nullopt;
  return record;
}

void StageScoreManager::StoreRecord(int stageId, const ScoreSet& record) {
  KeyValueStore& store = GetStore(stageId);
  store.SetMultiKeysScope([&] { store.Set(std::to_string(stageId), record); });
}

void StageScoreManager::StartStage(int stageId) {
  ScoreSet record = GetRecord(stageId).value_or(ScoreSet{});
  // Saturating, so a count at INT_MAX stays there and does not wrap to a negative one, which
  // from_json treats as damage.
  record.playCount = engine::SaturatingAdd(record.playCount, 1);
  record.isStartStageCalled = true;
  StoreRecord(stageId, record);
  metaDataStore.SetMultiKeysScope([&] { SetLastPlayStageID(stageId); });
  if (!coorperateWithAnalyticsManager) return;
  auto& analytics = AnalyticsManager::Instance();
  // The count is already raised, so 1 means the first play; a first match that ended without
  // StartStage has used that up.
  if (record.playCount == 1) analytics.SendEvent(DefaultEventKeys::FirstStartStageKey(), GetStageName(stageId));
  analytics.SendEvent(DefaultEventKeys::StartStageKey(), GetStageName(stageId));
}

void StageScoreManager::Fail(int stageId) {
  const std::optional<ScoreSet> existing = GetRecord(stageId);
  ScoreSet record = existing.value_or(ScoreSet{});
  // The play is counted here only if StartStage has not counted it: on a new stage, start then
  // fail gives 1, and a fail alone also gives 1.
  if (!existing || !record.isStartStageCalled) record.playCount = engine::SaturatingAdd(record.playCount, 1);
  record.isStartStageCalled = false;
  StoreRecord(stageId, record);
  metaDataStore.SetMultiKeysScope([&] { SetLastPlayStageID(stageId); });
  // Stays 0 when the user data is switched off, so the test for 10 below cannot pass.
  const int games = coorperateWithUserDataManager ? UserDataManager::Instance().IncrementGamePlayCount(1) : 0;
  if (!coorperateWithAnalyticsManager) return;
  auto& analytics = AnalyticsManager::Instance();
  analytics.SendEvent(DefaultEventKeys::EndStageKey(), GetStageName(stageId), false);
  if (games == 10) analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
}

bool StageScoreManager::Success(int stageId, int64_t score, int continueCount) {
  const std::optional<ScoreSet> existing = GetRecord(stageId);
  ScoreSet record = existing.value_or(ScoreSet{});
  bool better = false;
  if (existing) {
    record.clearCount = engine::SaturatingAdd(record.clearCount, 1);
    record.lastScore = score;
    record.totalScore = engine::SaturatingAdd(record.totalScore, score);
    record.totalContinueCount = engine::SaturatingAdd(record.totalContinueCount, continueCount);
    record.lastContinueCount = continueCount;
    if (!record.isStartStageCalled) record.playCount = engine::SaturatingAdd(record.playCount, 1);
    record.isStartStageCalled = false;
    // A first clear sets the best but is not "a new best": there was none to beat.
    const bool hadClear = record.clearCount > 1;
    // clearCount was raised above, so a first clear has 1 and hadClear is false. With greater
    // scores better, a first clear of -5 after StartStage loses to the initial 0 but is still
    // stored as best, and the result is false; a later 700 replaces it and returns true.
    if (isBetterScore(record.bestScore, score) || !hadClear) {
      better = hadClear;
      record.bestScore = score;
    }
  } else {
    // With no readable record, this win is both the first play and the first clear; the values
    // follow the declaration order of ScoreSet's members.
    record = ScoreSet{1, 1, score, continueCount, score, continueCount, score, false};
  }
  StoreRecord(stageId, record);
  metaDataStore.SetMultiKeysScope([&] {
    SetLastPlayStageID(stageId);
    SetLastClearStageID(stageId);
    // Only ever raised here: clearing stage 7 after stage 12 leaves 12.
    if (stageId > MaxClearStageID()) SetMaxClearStageID(stageId);
  });
  int games = 0;
  if (coorperateWithUserDataManager) {
    games = UserDataManager::Instance().IncrementGamePlayCount(1);
    UserDataManager::Instance().IncrementContinueCount(continueCount);
  }
  if (coorperateWithAnalyticsManager) {
    auto& analytics = AnalyticsManager::Instance();
    const std::string stage = GetStageName(stageId);
    if (record.clearCount == 1) {
      // The last argument is the number of plays before this one that brought no clear: two fails
      // and then a win give 3 - 1 = 2.
      analytics.SendEvent(DefaultEventKeys::FirstClearStageKey(), stage, record.playCount - record.clearCount);
    }
    analytics.SendEvent(DefaultEventKeys::EndStageKey(), stage, true);
    analytics.SendEvent(DefaultEventKeys::PostStageScoreKey(), stage, score, continueCount);
    if (games == 10) analytics.SendEvent(DefaultEventKeys::Play10TimesKey());
  }
  return better;
}

}  // namespace Orvane
