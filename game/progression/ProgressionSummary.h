#pragma once

#include <string>

namespace platform {
class PreferenceStore;
}

/// What the player has built up between matches, as stored: the three
/// upgrade levels (as the game reads them), the experience and the rank. For
/// the data command; it only reads the store it is given.
class ProgressionSummary {
 public:
  /// {"upgrades":{"power":L,"speed":L,"growth":L},"exp":E,"rank":R,"rankName":"Bronze I"}
  static std::string Json(const platform::PreferenceStore& prefs);
};
