/*
 * Subtracts the total noted at the last interstitial from the current total: 12 games now and 9
 * then measure 3.
 */
#include "framework/conditions/PlayCountFromLastInterstitialAdCondition.h"

#include "framework/ads/AdManager.h"
#include "framework/user/UserDataManager.h"

namespace Orvane::Conditions {

int PlayCountFromLastInterstitialAdCondition::Measure() const {
  return UserDataManager::Instance().GetTotalGames() - Ads::AdManager::Instance().GetTotalGamesOnLastInterstitial();
}

}  // namespace Orvane::Conditions
