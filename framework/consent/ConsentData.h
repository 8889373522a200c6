#pragma once

#include <nlohmann/json.hpp>

#include "framework/consent/Ternary.h"

namespace Orvane::Consent {

/// The stored consent record ("consent" in the enciphered preferences).
struct ConsentData {
  /// The player's region asks for consent to our data processing.
  Ternary IsSensitiveRegionForTallow = Ternary::Undefined;
  /// The player's answer.
  Ternary ConsentToTallow = Ternary::Undefined;
  /// Kept for the ad network's own region verdict; nothing writes it.
  Ternary IsSensitiveRegionForAppLovin = Ternary::Undefined;
  /// Kept for the ad network's own consent; nothing writes it.
  Ternary ConsentToAppLovin = Ternary::Undefined;

  /// True once nothing is left to ask.
  bool IsDecided() const;
};

void to_json(nlohmann::ordered_json& json, const ConsentData& d);
void from_json(const nlohmann::ordered_json& json, ConsentData& d);

}  // namespace Orvane::Consent
