#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/LocalDateTime.h"

namespace Orvane::Store::Rate {

/// Where the player stands with the rate prompt.
enum class RateState : int { Unrated = 0, Rated = 1, Refusal = 2 };

/// The stored rate record ("RateData" in the enciphered preferences).
struct RateData {
  RateState State = RateState::Unrated;
  /// The last score given.
  int RateScore = 0;
  /// How many times the state changed.
  int CountToShow = 0;
  /// When the state last changed, as local date-time text; starts at the "never" date.
  std::string changedStateDateTime = platform::LocalDateTime::MinValue().ToIsoString();

  /// The change time; the "never" date when the text does not read.
  platform::LocalDateTime ChangedStateDateTime() const;
  void SetChangedStateDateTime(const platform::LocalDateTime& when);
};

void to_json(nlohmann::ordered_json& json, const RateData& d);
void from_json(const nlohmann::ordered_json& json, RateData& d);

}  // namespace Orvane::Store::Rate
