/*
 * Turns a stage's record into JSON and back through the two functions that nlohmann::json finds by
 * argument type; both must use the same member names, or a value written by one is not found by
 * the other.
 */
#include "framework/stages/ScoreSet.h"

#include <climits>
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
  // Counts only ever grow from 0; a negative one is damage.
  RecordJson::Member(json, "playCount", s.playCount, 0, INT_MAX);
  RecordJson::Member(json, "clearCount", s.clearCount, 0, INT_MAX);
  // Scores get no range, unlike the counts: Success accepts any int64_t, so a negative score is a
  // valid record.
  RecordJson::Member(json, "lastScore", s.lastScore);
  RecordJson::Member(json, "lastContinueCount", s.lastContinueCount, 0, INT_MAX);
  RecordJson::Member(json, "totalScore", s.totalScore);
  RecordJson::Member(json, "totalContinueCount", s.totalContinueCount, 0, INT_MAX);
  RecordJson::Member(json, "bestScore", s.bestScore);
  RecordJson::Member(json, "isStartStageCalled", s.isStartStageCalled);
}

}  // namespace Orvane
