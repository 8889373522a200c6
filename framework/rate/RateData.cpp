/*
 * Converts the rate record to and from JSON and its change time to and from text. The time is kept
 * as text in the record and parsed on each read, while the state travels as its number, so the
 * enum values are part of the stored format.
 */
#include "framework/rate/RateData.h"

#include "framework/storage/RecordJson.h"

namespace Orvane::Store::Rate {

platform::LocalDateTime RateData::ChangedStateDateTime() const {
  // Unreadable text gives the earliest date, so the wait RateManager measures from it comes out as
  // long as possible and does not hold the prompt back.
  return platform::LocalDateTime::Parse(changedStateDateTime).value_or(platform::LocalDateTime::MinValue());
}

void RateData::SetChangedStateDateTime(const platform::LocalDateTime& when) { changedStateDateTime = when.ToIsoString(); }

void to_json(nlohmann::ordered_json& json, const RateData& d) {
  // An ordered object keeps the members in the order they are added here.
  json = nlohmann::ordered_json::object();
  json["State"] = static_cast<int>(d.State);
  json["RateScore"] = d.RateScore;
  json["CountToShow"] = d.CountToShow;
  json["changedStateDateTime"] = d.changedStateDateTime;
}

void from_json(const nlohmann::ordered_json& json, RateData& d) {
  // Read as a plain int first, so that a number outside the enum, such as 7, can be caught before
  // it becomes a RateState.
  int state = static_cast<int>(d.State);
  RecordJson::Member(json, "State", state);
  // A state outside the three counts as unrated: asking again is the safe side.
  d.State = state == 1 ? RateState::Rated : state == 2 ? RateState::Refusal : RateState::Unrated;
  RecordJson::Member(json, "RateScore", d.RateScore);
  RecordJson::Member(json, "CountToShow", d.CountToShow);
  RecordJson::Member(json, "changedStateDateTime", d.changedStateDateTime);
}

}  // namespace Orvane::Store::Rate
