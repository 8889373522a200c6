/*
 * Clears process-wide state between tests by calling the reset hook of each class that keeps some.
 * The function is inline so that several test sources can include this header without clashing
 * definitions. Nothing here runs by itself: a test or fixture has to call it. A new singleton that
 * keeps state across tests needs a line here too.
 */
#pragma once

#include "framework/consent/ConsentManager.h"
#include "framework/notifications/ReengagementNotificationManager.h"
#include "framework/rate/RateManager.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "platform/DeviceLocale.h"

#include "platform/StorageHealth.h"
#include "platform/StoredRange.h"
#include "framework/ads/AdManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/core/RuntimeInitializer.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/storage/AutoOverwriteValueStore.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/storage/PersistentDataPath.h"
#include "framework/user/AchievementAssets.h"
#include "framework/user/AchievementManager.h"
#include "framework/user/SkinManager.h"
#include "framework/user/UserDataManager.h"
#include "framework/vibration/VibrationManager.h"

/// Forgets every framework singleton and cached store, so the next use reads
/// the current test's data folder afresh (tests share one process when run
/// straight from the binary).
inline void ResetFrameworkSingletons() {
  Orvane::StageScoreManager::ResetDefaultForTests();
  Orvane::AutoOverwriteValueStore::ResetDefaultForTests();
  Orvane::KeyValueStore::ResetRepoForTests();
  Orvane::ObjectStorage::ResetDefaultForTests();
  // The path is dropped along with the stores, since a store that outlived it could still hold
  // what it read from the previous folder.
  Orvane::PersistentDataPath::ResetForTests();
  Orvane::UserDataManager::ResetInstanceForTests();
  Orvane::Ads::AdManager::ResetInstanceForTests();
  // Works by installing null as the instance, which displaces whatever an earlier test put there.
  Orvane::Analytics::AnalyticsManager::SetInstanceForTests(nullptr);
  Orvane::Analytics::AnalyticsServices::ResetInstanceForTests();
  Orvane::RuntimeInitializer::ResetForTests();
  Orvane::VibrationManager::ResetInstanceForTests();
  // These two belong to the platform layer but keep static state just the same.
  platform::StoredRange::ResetForTests();
  platform::StorageHealth::ResetForTests();
  Orvane::Consent::ConsentManager::ResetInstanceForTests();
  Orvane::RemoteConfig::RemoteConfigManager::ResetInstanceForTests();
  Orvane::Store::Rate::RateManager::ResetInstanceForTests();
  Orvane::ReengagementNotificationManager::ResetInstanceForTests();
  // A setter and not a reset hook: it overwrites the region an earlier test may have chosen.
  platform::DeviceLocale::SetRegionOverride("");
  Orvane::AchievementManager::ResetForTests();
  Orvane::SkinManager::ResetInstanceForTests();
  Orvane::AchievementAssets::ResetForTests();
}
