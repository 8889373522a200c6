/*
 * Runs the start-up against a real SQLite preference file in a temporary folder, then checks what
 * the data commands show, delete or leave alone. Start stands in for a process launch: it drops
 * the singletons, opens the default store and runs the initializer. Stop closes that store, so a
 * later open has to read what reached the disk. Show runs the show command over the same folder
 * and parses its output, deciphered or raw, for the tests to compare.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "StorageFixture.h"
#include "framework/storage/DataCommands.h"
#include "framework/storage/Enc.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/AsideName.h"
#include "platform/Preferences.h"
#include "platform/SqlitePreferenceStore.h"

// The app's start-up as main.cpp runs it: data directory, preference store,
// start-up sequence; then the data commands on what it stored.
namespace {
using Orvane::DataCommands;

class StartupTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    platform::PreferenceStore::SetCurrent(nullptr);  // the real store, not the fake
  }
  void TearDown() override {
    // The store is closed first, while the data directory override and the temporary folder are
    // still in place.
    platform::Preferences::Close();
    StorageTest::TearDown();
  }
  void Start() {
    // Without this a second Start in one test would carry on with state in memory instead of
    // reading the store.
    ResetSingletons();
    platform::Preferences::OpenDefault();
    Orvane::RuntimeInitializer::InitializeBeforeSceneLoad();
  }
  void Stop() { platform::Preferences::Close(); }
  nlohmann::ordered_json Show(bool raw) {
    std::ostringstream out, err;
    // A failing command prints its own error text in the test report.
    EXPECT_EQ(DataCommands::RunDataShow(dir.path(), raw, out, err), 0) << err.str();
    return nlohmann::ordered_json::parse(out.str());
  }
};

TEST_F(StartupTest, HeadlessStartStoresTheLoginAndDataShowDeciphersIt) {
  Start();
  Orvane::StageScoreManager::Default().SetCoorperateWithUserDataManager(false);
  Orvane::StageScoreManager::Default().StartStage(1);
  Stop();
  platform::Preferences::OpenDefault();
  const auto shown = Show(false);
  EXPECT_EQ(shown["prefs"]["UserData"]["TotalLoginDays"], 1);
  // StartStage(1) put this key in the file, so it is the first one listed.
  EXPECT_EQ(shown["files"]["Normal.MetaData"]["keys"][0], "LastPlayStageID");

  const auto raw = Show(true);
  const std::string rawText = raw.dump();
  // Names are enciphered as well as values, so neither may appear anywhere in the raw output.
  EXPECT_EQ(rawText.find("UserData"), std::string::npos);
  EXPECT_EQ(rawText.find("LastPlayStageID"), std::string::npos);
  // The start-up stores the user record, the (still empty) achievement record and the consent record.
  ASSERT_EQ(raw["prefs"].size(), 3u);
  EXPECT_EQ(shown["prefs"]["AchievementDataKey"], nlohmann::ordered_json::parse(R"({"UnlockedAchievementKeys":[]})"));
  EXPECT_EQ(shown["prefs"]["consent"]["IsSensitiveRegionForTallow"], -1) << "a development build without a region asks no one";
  const Orvane::Enc enc(build_settings::kPrefsPassword, build_settings::kPrefsSalt);
  // Enciphering the same name again gives the same text, which is why the entry can be looked up
  // by it.
  const std::string stored = raw["prefs"][enc.EncryptString("UserData")];
  // rfind with position 0 is a starts-with test. The prefix stops before the date's value, so the
  // test doesn't depend on how dates are written.
  EXPECT_EQ(enc.DecryptString(stored).rfind(R"({"TotalGames":0,"TotalLoginDays":1,"ContinuousLoginDays":1,"firstLongDateString":)", 0), 0u);
}

// The start-up's writes (consent, achievements, the login) share one commit,
// for a new player and a returning one alike.
TEST_F(StartupTest, TheStartUpCommitsItsWritesOnce) {
  // The first round meets an empty folder, the second the records of the first.
  for (int start = 0; start < 2; ++start) {
    Start();
    // Commits is read from the SQLite store, so a null here means another kind of store was
    // current.
    const auto* store = dynamic_cast<const platform::SqlitePreferenceStore*>(&platform::PreferenceStore::Current());
    ASSERT_NE(store, nullptr);
    // The second round expects 1 again, not 2, because the count belongs to the newly opened
    // store.
    EXPECT_EQ(store->Commits(), 1) << "start " << start;
    Stop();
  }
  platform::Preferences::OpenDefault();
  // Nothing moves the clock between the two starts, so the second adds no login day.
  EXPECT_EQ(Orvane::UserDataManager::Instance().GetTotalLoginDays(), 1);
  EXPECT_NE(Show(false)["prefs"]["consent"], nullptr);
}

TEST_F(StartupTest, ANoisePreferenceFileIsKeptAsideAndTheGameStartsFresh) {
  Start();
  Stop();
  {
    // The inner block closes the stream, so the noise is on disk before the next Start opens the
    // file.
    std::ofstream noise(platform::Preferences::DefaultPath(), std::ios::binary | std::ios::trunc);
    // The bytes run 7, 38, 69 and so on, wrapping at 256: the same on each run, and without the
    // header text that a SQLite database begins with.
    for (int i = 0; i < 8192; ++i) noise.put(static_cast<char>(i * 31 + 7));
  }
  // Capturing begins after the first start, so just the errors of the second are counted.
  LogCapture errors(engine::LogLevel::Error);
  Start();
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(Orvane::UserDataManager::Instance().GetTotalLoginDays(), 1);
  int aside = 0;
  for (const auto& name : platform::FileSystem::Current().ListFiles(dir.path())) aside += platform::AsideName::IsAside(name);
  EXPECT_EQ(aside, 1);
}

TEST_F(StartupTest, ResetNeedsYesAndThenDeletesEverything) {
  Start();
  Orvane::KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", 2);
  std::ostringstream out, err;
  // Without the confirmation the command returns 2, and the three start-up records must still be
  // there.
  EXPECT_EQ(DataCommands::RunDataReset(false, out, err), 2);
  EXPECT_NE(err.str().find("--yes"), std::string::npos);
  EXPECT_EQ(Show(false)["prefs"].size(), 3u);
  EXPECT_EQ(DataCommands::RunDataReset(true, out, err), 0);
  const auto shown = Show(false);
  EXPECT_TRUE(shown["prefs"].empty());
  EXPECT_TRUE(shown["files"].empty());
}

// A summary that reads through the framework's usual helpers, on damaged
// data that a game would keep aside, still moves and writes nothing.
TEST_F(StartupTest, SectionsReadingThroughTheUsualHelpersWriteNothing) {
  Start();
  Orvane::KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", 2);
  // This entry deciphers properly but fails as JSON, while the file below fails already at
  // deciphering, so both kinds of damage are covered.
  Orvane::IOUtility::EncryptedPrefs::SaveEncryptedString("UserData", "{not json");
  Stop();
  WriteFile(StorageFile("Normal.MetaData"), "not a cipher text");
  const auto before = platform::FileSystem::Current().ListFiles(dir / Orvane::ObjectStorage::DefaultDirName);
  // Drops the value store held in memory, so the probe has to read the damaged file.
  ResetSingletons();
  const DataCommands::Section probe{"probe", [](const platform::PreferenceStore&) {
    const auto user = Orvane::IOUtility::EncryptedPrefs::LoadEncryptedObject<Orvane::UserData>("UserData");
    const int stage = Orvane::KeyValueStore::Get("Normal.MetaData").GetInt("MaxClearStageID", -1);
    // The probe also tries to write; the file's text is compared afterwards to show that this had
    // no effect.
    Orvane::KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", 9);
    return std::to_string(user ? 1 : 0) + std::to_string(stage);
  }};
  std::ostringstream out, err;
  EXPECT_EQ(DataCommands::RunDataShow(dir.path(), false, out, err, {probe}), 0) << err.str();
  // The text is "0" for the absent user followed by "-1" for the stage, not a range.
  EXPECT_EQ(nlohmann::ordered_json::parse(out.str())["probe"], "0-1");  // no record, the default stage
  EXPECT_EQ(platform::FileSystem::Current().ListFiles(dir / Orvane::ObjectStorage::DefaultDirName), before);
  EXPECT_EQ(ReadFile(StorageFile("Normal.MetaData")), "not a cipher text");
  int aside = 0;
  for (const auto& name : platform::FileSystem::Current().ListFiles(dir.path())) aside += platform::AsideName::IsAside(name);
  EXPECT_EQ(aside, 0);
  platform::Preferences::OpenDefault();
  EXPECT_TRUE(Orvane::IOUtility::EncryptedPrefs::HasEncryptedKey("UserData")) << "the damaged entry is still where it was";
}

// A stored entry that deciphers to JSON nested far too deep is shown as its
// text: printing it as a record would recurse once per level and overflow.
TEST_F(StartupTest, DataShowPrintsAnEntryNestedTooDeepAsText) {
  Start();
  // The brackets balance, so depth is the one thing that keeps this from being shown as a record.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  Orvane::IOUtility::EncryptedPrefs::SaveEncryptedString("Deep", deep);
  Orvane::IOUtility::EncryptedPrefs::SaveEncryptedString("Shallow", R"({"a":[1]})");
  Stop();
  platform::Preferences::OpenDefault();
  const auto shown = Show(false);
  EXPECT_EQ(shown["prefs"]["Deep"], deep);
  // Ordinary nesting must still come out as JSON rather than text.
  EXPECT_EQ(shown["prefs"]["Shallow"]["a"][0], 1);
}

}  // namespace
