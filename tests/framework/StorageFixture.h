/*
 * Gives storage tests a private world: SetUp points the data directory at a temporary folder,
 * installs the fake services and then resets the framework singletons, and TearDown undoes this.
 * Tests reach stored files through StorageFile, ReadFile and WriteFile, which work inside the
 * default object storage's folder or on a full path. Derived fixtures call the base SetUp first
 * and the base TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TempDir.h"
#include "support/EngineFixture.h"
#include "support/FrameworkReset.h"
#include "engine/core/Engine.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsServices.h"
#include "framework/consent/ConsentManager.h"
#include "framework/core/RuntimeInitializer.h"
#include "framework/notifications/ReengagementNotificationManager.h"
#include "framework/rate/RateManager.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/storage/AutoOverwriteValueStore.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/storage/PersistentDataPath.h"
#include "framework/user/UserDataManager.h"
#include "platform/DataDirectory.h"
#include "platform/DeviceLocale.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeLocalNotifications.h"
#include "fakes/FakeRemoteConfig.h"
#include "fakes/FakePreferenceStore.h"
#include "platform/FileSystem.h"

/// A fresh data directory, an in-memory preference store, a fake clock and
/// fresh framework singletons per test.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    platform::DataDirectory::SetOverride(dir.path());
    platform::LocalNotificationService::SetCurrent(&notifications);
    platform::RemoteConfigService::SetCurrent(&remote);
    // Comes last, so singletons created from here on find the folder and the fakes already in
    // place.
    ResetSingletons();
  }
  void TearDown() override {
    // Comes first, while the fakes and the folder that the singletons may use are still set.
    ResetSingletons();
    platform::LocalNotificationService::SetCurrent(nullptr);
    platform::RemoteConfigService::SetCurrent(nullptr);
    platform::DataDirectory::SetOverride("");
    engine::Log::SetStderr(true);
  }
  static void ResetSingletons() { ResetFrameworkSingletons(); }
  /// Full path of a file of the default object storage.
  std::string StorageFile(const std::string& key) const {
    return dir / (std::string(Orvane::ObjectStorage::DefaultDirName) + "/" + key);
  }
  std::string ReadFile(const std::string& path) const {
    // Reads at most 64 MiB (64 shifted left by 20 bits). A failed read gives "<missing>", so a
    // comparison fails with a readable text.
    return platform::FileSystem::Current().ReadAll(path, 64u << 20).value_or("<missing>");
  }
  void WriteFile(const std::string& path, const std::string& text) const {
    // A test may write before the game has made this folder.
    platform::FileSystem::Current().CreateDirectories(dir / Orvane::ObjectStorage::DefaultDirName);
    platform::FileSystem::Current().WriteAtomic(path, text);
  }
  /// Names of the files of the default object storage that were kept aside.
  int AsideFileCount() const;

  // Members are destroyed in reverse order, so the folder, declared first, outlives the engine and
  // the fakes.
  TempDir dir;
  engine::Engine engine{1234};
  platform::FakePreferenceStore prefs;
  platform::FakeClock clock;
  platform::FakeLocalNotifications notifications;
  platform::FakeRemoteConfig remote;
};
