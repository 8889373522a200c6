#include "framework/stages/ScoreSet.h"

#include "framework/storage/RecordJson.h"

namespace Orvane {

void to_json(nlohmann::ordered_json& json, const ScoreSet& s) {
  json = nlohmann::ordered_json::object();
  json["playCount"] = s.playCount;
  json["clearCount"] = s.clearCount;
  json["lastScore"] = s.lastScore;
  json["lastContinueCount"] = s.lastContinueCount;
  json["totalScore"] = s.totalScore;
  json["totalContinueCount"] = s.totalContinueCount;
  json["bestScore"] = s.bestScore;
  json["isStartStageCalled"] = s.isStartStageCalled;
}

void from_json(const nlohmann::ordered_json& json, ScoreSet& s) {
  RecordJson::Member(json, "playCount", s.playCount);
  RecordJson::Member(json, "clearCount", s.clearCount);
  RecordJson::Member(json, "lastScore", s.lastScore);
  RecordJson::Member(json, "lastContinueCount", s.lastContinueCount);
  RecordJson::Member(json, "totalScore", s.totalScore);
  RecordJson::Member(json, "totalContinueCount", s.totalContinueCount);
  RecordJson::Member(json, "bestScore", s.bestScore);
  RecordJson::Member(json, "isStartStageCalled", s.isStartStageCalled);
}

}  // namespace Orvane
