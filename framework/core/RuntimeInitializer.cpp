#include "framework/core/RuntimeInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ads/AdManager.h"
#include "framework/crosspromotion/CrossPromotionAdManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/user/AchievementManager.h"
#include "framework/user/UserDataManager.h"

namespace Orvane {
namespace {
bool gHasRun = false;

// Not wired yet: ConsentManager::ActivateAdManager — once consent is settled
// the consent manager starts the ad manager; until it exists, ads start here.
void StartAdsAsConsented() {
  // The ad units need the engine's main-thread queue; a tool run without
  // an engine has no ads.
  if (!engine::Engine::HasCurrent() || !Ads::AdManager::Exists()) return;
  Ads::AdManager& ads = Ads::AdManager::Instance();
  ads.InitAdMediation();
  ads.InitAdUnits();
}
}  // namespace

void RuntimeInitializer::InitializeBeforeSceneLoad() {
  if (gHasRun) return;
  gHasRun = true;
  // The steps, in order: consent (which starts analytics, ads and the remote
  // configuration), re-engagement notifications if configured,
  // cross-promotion if configured, achievements, then the user's login.
  // Each manager adds its call here as it joins the framework.

  // 1. Consent. Until the consent manager joins, analytics starts as if the
  // player had consented; the consent manager will make this call itself.
  Analytics::AnalyticsManager::Instance().Activate(true);
  StartAdsAsConsented();
  // 3. Cross-promotion, when the studio configured it.
  if (engine::Engine::HasCurrent() && CrossPromotion::CrossPromotionAdManager::Exists()) {
    CrossPromotion::CrossPromotionAdManager::Instance().Init();
  }
  // 4. Achievements: the record is read and the goals already met unlock.
  AchievementManager::Instance().Init();
  // 5. The login counts today and stores the user data.
  UserDataManager::Instance().Login();
}

bool RuntimeInitializer::HasRun() { return gHasRun; }

void RuntimeInitializer::ResetForTests() { gHasRun = false; }

}  // namespace Orvane
