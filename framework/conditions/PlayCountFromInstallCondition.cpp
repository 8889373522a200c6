/*
 * Reads the total from UserDataManager on every ask, so it stays current.
 */
#include "framework/conditions/PlayCountFromInstallCondition.h"

#include "framework/user/UserDataManager.h"

namespace Orvane::Conditions {

int PlayCountFromInstallCondition::Measure() const { return UserDataManager::Instance().GetTotalGames(); }

}  // namespace Orvane::Conditions
