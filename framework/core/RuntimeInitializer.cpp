#include "framework/core/RuntimeInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "framework/consent/ConsentManager.h"
#include "framework/crosspromotion/CrossPromotionAdManager.h"
#include "framework/notifications/ReengagementNotificationManager.h"
#include "framework/storage/SaveBatch.h"
#include "framework/user/AchievementManager.h"
#include "framework/user/UserDataManager.h"

namespace Orvane {
namespace {
bool gHasRun = false;
}  // namespace

void RuntimeInitializer::InitializeBeforeSceneLoad() {
  if (gHasRun) return;
  gHasRun = true;
  // What the steps store goes to the disk in one commit when they are done.
  SaveBatch batch;
  // 1. Consent: it settles the region, asks where it must, and then starts
  // analytics, the ads and the remote configuration with one flag.
  Consent::ConsentManager::Instance().Init();
  // 2. Re-engagement notifications, when the game ships their settings.
  if (ReengagementNotificationManager::Exists()) ReengagementNotificationManager::Instance().Init();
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
