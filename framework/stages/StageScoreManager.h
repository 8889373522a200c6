#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/stages/ScoreSet.h"

namespace Orvane {

class IKeyValueStoreRepository;
class KeyValueStore;

/// Records of every stage played: plays, clears, scores, and the last played,
/// last cleared and highest cleared stage numbers. Records of 100 stages
/// share one key-value store; the three numbers live in "<name>.MetaData".
class StageScoreManager {
 public:
  static constexpr const char* DefaultKey = "Normal";
  /// The highest stage number; stage names carry six digits. Stored stage
  /// numbers read back within 0..MaxStageId.
  static constexpr int MaxStageId = 999999;
  static constexpr const char* LastPlayStageIDKey = "LastPlayStageID";
  static constexpr const char* LastClearStageIDKey = "LastClearStageID";
  static constexpr const char* MaxClearStageIDKey = "MaxClearStageID";

  /// The game's manager "Normal": a greater score is better, shared stores.
  static StageScoreManager& Default();
  /// Forgets Default, for tests that reset the shared stores.
  static void ResetDefaultForTests();

  /// A manager of that name over the repository (which must outlive it).
  StageScoreManager(std::string name, std::function<bool(int64_t, int64_t)> isBetterScore,
                    IKeyValueStoreRepository& kvsRepository);
  virtual ~StageScoreManager() = default;

  /// Highest stage cleared (0 when none or unreadable).
  int MaxClearStageID() const { return ReadStageId(MaxClearStageIDKey); }
  /// Sets the highest stage cleared.
  void SetMaxClearStageID(int stageId) { WriteStageId(MaxClearStageIDKey, stageId); }
  /// Last stage played (0 when none).
  int LastPlayStageID() const { return ReadStageId(LastPlayStageIDKey); }
  /// Sets the last stage played.
  void SetLastPlayStageID(int stageId) { WriteStageId(LastPlayStageIDKey, stageId); }
  /// Last stage cleared (0 when none).
  int LastClearStageID() const { return ReadStageId(LastClearStageIDKey); }
  /// Sets the last stage cleared.
  void SetLastClearStageID(int stageId) { WriteStageId(LastClearStageIDKey, stageId); }

  /// Whether endings update the play and continue counts of the user data (true at start).
  bool CoorperateWithUserDataManager() const { return coorperateWithUserDataManager; }
  /// Sets CoorperateWithUserDataManager.
  void SetCoorperateWithUserDataManager(bool value) { coorperateWithUserDataManager = value; }
  /// Whether the operations send stage events (true at start).
  bool CoorperateWithAnalyticsManager() const { return coorperateWithAnalyticsManager; }
  /// Sets CoorperateWithAnalyticsManager.
  void SetCoorperateWithAnalyticsManager(bool value) { coorperateWithAnalyticsManager = value; }

  /// A match of the stage started.
  void StartStage(int stageId);
  /// A match of the stage was lost.
  void Fail(int stageId);
  /// A match of the stage was won; true when a stage with a record got a new best.
  bool Success(int stageId, int64_t score, int continueCount);

  /// "<name>.Til<stage rounded down to 100>".
  virtual std::string ToKVSKey(int stageId) const;
  /// The score store of the stage.
  KeyValueStore& GetStore(int stageId);
  /// "<name>:<stage with six digits>".
  std::string GetStageName(int stageId) const;
  /// The stage's record, if any (a damaged one reads as none).
  std::optional<ScoreSet> GetRecord(int stageId);

 private:
  int ReadStageId(const char* key) const;
  void WriteStageId(const char* key, int stageId);
  void StoreRecord(int stageId, const ScoreSet& record);

  std::string name;
  KeyValueStore& metaDataStore;
  std::map<std::string, KeyValueStore*> scoreStores;
  std::function<bool(int64_t, int64_t)> isBetterScore;
  IKeyValueStoreRepository& kvsRepository;
  bool coorperateWithUserDataManager = true;
  bool coorperateWithAnalyticsManager = true;
};

}  // namespace Orvane
