/*
 * Translates between achievement types and their names through one table, used in both directions
 * by linear search.
 */
#include "framework/user/AchievementType.h"

#include <array>
#include <utility>

namespace Orvane {
namespace {
// These names go into the keys of stored unlocks, so changing one leaves earlier unlocks
// unmatched. A new enumerator needs a row and a larger array size.
constexpr std::array<std::pair<AchievementType, const char*>, 8> kNames{{
    {AchievementType::TotalGames, "TotalGames"},
    {AchievementType::TotalLoginDays, "TotalLoginDays"},
    {AchievementType::ContinuousLoginDays, "ContinuousLoginDays"},
    {AchievementType::BestScore, "BestScore"},
    {AchievementType::TotalScore, "TotalScore"},
    {AchievementType::TotalContinueTimes, "TotalContinueTimes"},
    {AchievementType::BestExtensionParam, "BestExtensionParam"},
    {AchievementType::TotalExtensionParam, "TotalExtensionParam"},
}};
}  // namespace

std::string AchievementTypeName(AchievementType type) {
  for (const auto& [value, name] : kNames) {
    if (value == type) return name;
  }
  // A value of 5 has no row and gives "5".
  return std::to_string(static_cast<int>(type));
}

bool TryParseAchievementType(const std::string& name, AchievementType& type) {
  for (const auto& [value, text] : kNames) {
    if (name == text) {
      type = value;
      return true;
    }
  }
  // The match is case-sensitive, and on failure the output keeps its earlier value.
  return false;
}

}  // namespace Orvane
