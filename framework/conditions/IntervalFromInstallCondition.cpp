/*
 * Takes the time from UserDataManager on every ask, so nothing is cached here.
 */
#include "framework/conditions/IntervalFromInstallCondition.h"

#include "framework/user/UserDataManager.h"

namespace Orvane::Conditions {

platform::TimeSpan IntervalFromInstallCondition::Measure() const {
  return UserDataManager::Instance().GetTimeSpanFromInstall();
}

}  // namespace Orvane::Conditions
