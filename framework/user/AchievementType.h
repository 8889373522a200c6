#pragma once

#include <string>

namespace Orvane {

/// What an achievement measures in the user record. The numbers are part of
/// the design data and of nothing stored, but they stay fixed all the same.
enum class AchievementType : int {
  TotalGames = 2,
  TotalLoginDays = 12,
  ContinuousLoginDays = 13,
  BestScore = 21,
  TotalScore = 22,
  TotalContinueTimes = 32,
  BestExtensionParam = 101,
  TotalExtensionParam = 102,
};

/// The enumerator name ("TotalGames"); the number as text for a value outside the table.
std::string AchievementTypeName(AchievementType type);
/// The type named by its enumerator name; false for an unknown name.
bool TryParseAchievementType(const std::string& name, AchievementType& type);

}  // namespace Orvane
