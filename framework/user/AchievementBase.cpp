/*
 * Builds the fallback description: 5 and "stars" give "5 stars in a game".
 */
#include "framework/user/AchievementBase.h"

namespace Orvane {

std::string AchievementBase::GetDescription() const {
  if (!howToUnlockText.empty()) return howToUnlockText;
  return std::to_string(value) + " " + paramName + " in a game";
}

}  // namespace Orvane
