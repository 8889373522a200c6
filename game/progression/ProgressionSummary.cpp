/*
 * Builds a JSON text from the given store, passing the raw numbers through the clamping helpers of
 * LevelManager and RankManager so that damaged values read as they do in the game.
 */
#include "game/progression/ProgressionSummary.h"

#include <nlohmann/json.hpp>

#include "game/progression/LevelManager.h"
#include "game/progression/RankManager.h"
#include "platform/PreferenceStore.h"
#include "platform/StoredSettings.h"

std::string ProgressionSummary::Json(const platform::PreferenceStore& prefs) {
  using Track = LevelManager::Track;
  auto level = [&prefs](Track track) {
    return LevelManager::ClampLevel(track, prefs.GetInt(LevelManager::StoredKey(track), 1));
  };
  // The ordered type keeps the keys in the order they are added.
  nlohmann::ordered_json j;
  j["upgrades"] = {{"power", level(Track::Power)}, {"speed", level(Track::Speed)}, {"growth", level(Track::Growth)}};
  const int exp = RankManager::ClampExp(prefs.GetInt(platform::StoredSettings::TotalExpKey, 0));
  const int rank = RankManager::GetRankIndex(exp);
  j["exp"] = exp;
  j["rank"] = rank;
  j["rankName"] = RankManager::GetRankString(rank);
  return j.dump();
}
