#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Orvane {

/// The record of one stage, stored as compact JSON in its score store.
class ScoreSet {
 public:
  int playCount = 0;
  int clearCount = 0;
  int64_t lastScore = 0;
  int lastContinueCount = 0;
  int64_t totalScore = 0;
  int totalContinueCount = 0;
  int64_t bestScore = 0;
  bool isStartStageCalled = false;

  /// totalScore / clearCount in floating point.
  double AverageScore() const { return static_cast<double>(totalScore) / clearCount; }

  /// Serialisation, the eight members in order.
  friend void to_json(nlohmann::ordered_json& json, const ScoreSet& s);
  /// Deserialisation; absent members keep their values.
  friend void from_json(const nlohmann::ordered_json& json, ScoreSet& s);
  bool operator==(const ScoreSet&) const = default;
};

}  // namespace Orvane
