#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace Orvane {
class SettingsReader;
}

/// How one stage plays: its rivals, its meteors, its crowds and its look. A
/// default rule is the first two stages' play, so a member left out of the
/// table plays as they do.
struct StageRule {
  /// The first stage this row applies to (it holds until the next row).
  int stage = 0;
  /// Rival dinosaurs in the city (the city has start points for 14).
  int rivals = 14;
  /// The levels the rivals start at, each drawn from min to max.
  int rivalLevelMin = 1;
  int rivalLevelMax = 1;
  /// How often a rival makes for the player rather than wandering: 1 is the
  /// first stages' nerve, 2 twice as often.
  float chaseBoldness = 1.0f;
  /// Seconds between meteors, drawn from min to max.
  float meteorIntervalMin = 3.0f;
  float meteorIntervalMax = 5.0f;
  /// A meteor's size (its blast and warning grow with it), drawn from min to max.
  float meteorScaleMin = 0.8f;
  float meteorScaleMax = 2.0f;
  /// Crowds in the city, as a share of the first stages' number.
  float crowdDensity = 1.0f;
  /// The sunlight, the sky and the grass, as "#rrggbb"; empty keeps the usual ones.
  std::string lightColor;
  std::string skyColor;
  std::string groundColor;

  /// The colours, when set and well formed.
  std::optional<engine::Color> Light() const { return engine::Color::ParseHex(lightColor); }
  std::optional<engine::Color> Sky() const { return engine::Color::ParseHex(skyColor); }
  std::optional<engine::Color> Ground() const { return engine::Color::ParseHex(groundColor); }
  /// Members as the settings asset names them.
  void ReadSettings(Orvane::SettingsReader& reader);
};
