#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/conditions/Condition.h"

namespace Orvane::Conditions {

/// Builds a show condition from design data: an object with one member
/// naming a factory form, whose value holds that form's arguments.
///
///   { "All": [ {...}, {...} ] }            { "Any": [ ... ] }      { "Not": {...} }
///   { "Satisfied": {} }  { "NonSatisfied": {} }  { "Probability": { "rate": 0.5 } }
///   { "PlayCountFromInstall": { "count": 3, "compare": "Greater" } }      (also FromOpen,
///                                                   FromLastInterstitialAd)
///   { "IntervalFromInstall": { "span": { "unit": 3, "value": 3 }, "compare": "GreaterThanOrEqualTo" } }
///                                                   (also FromOpen, FromLastInterstitialAd,
///                                                   FromLastRewardAdSuccess)
///
/// "compare" takes an operation's name and defaults to LessThanOrEqualTo,
/// as the factory does; a span is a time span's settings form.
class ConditionReader {
 public:
  /// The condition, or null with a reason in error when the data does not
  /// describe one (an unknown form, a missing or mistyped argument).
  static ConditionPtr Read(const nlohmann::json& data, std::string& error);
};

}  // namespace Orvane::Conditions
