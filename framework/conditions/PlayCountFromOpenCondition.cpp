/*
 * Reads the current games from UserDataManager anew on every ask.
 */
#include "framework/conditions/PlayCountFromOpenCondition.h"

#include "framework/user/UserDataManager.h"

namespace Orvane::Conditions {

int PlayCountFromOpenCondition::Measure() const { return UserDataManager::Instance().GetCurrentGames(); }

}  // namespace Orvane::Conditions
