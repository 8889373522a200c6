#include "game/progression/ProgressionSummary.h"

#include <nlohmann/json.hpp>

#include "game/progression/LevelManager.h"
#include "game/progression/RankManager.h"

std::string ProgressionSummary::Json() {
  using Track = LevelManager::Track;
  nlohmann::ordered_json j;
  j["upgrades"] = {{"power", LevelManager::StoredLevel(Track::Power)},
                   {"speed", LevelManager::StoredLevel(Track::Speed)},
                   {"growth", LevelManager::StoredLevel(Track::Growth)}};
  const int exp = RankManager::StoredExp();
  const int rank = RankManager::GetRankIndex(exp);
  j["exp"] = exp;
  j["rank"] = rank;
  j["rankName"] = RankManager::GetRankString(rank);
  return j.dump();
}
