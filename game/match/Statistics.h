#pragma once

#include <optional>
#include <string>

/// The numbers of one match, reset with the scene and sent to analytics at
/// the end. DeadReason is empty (null) after a clear.
struct Statistics {
  int EatHuman = 0;
  int EatRainbowHuman = 0;
  int EatDinosaur = 0;
  int EatMeat = 0;
  int DestroyBuilding = 0;
  int DestroyCar = 0;
  int Rank = 0;
  int PlayTime = 0;
  std::optional<std::string> DeadReason;
  std::string UsingSkinName;
};
