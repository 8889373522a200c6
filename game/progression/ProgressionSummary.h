#pragma once

#include <string>

/// What the player has built up between matches, as stored: the three
/// upgrade levels, the experience and the rank. For the data command; it
/// reads the stored settings and changes nothing.
class ProgressionSummary {
 public:
  /// {"upgrades":{"power":L,"speed":L,"growth":L},"exp":E,"rank":R,"rankName":"Bronze I"}
  static std::string Json();
};
