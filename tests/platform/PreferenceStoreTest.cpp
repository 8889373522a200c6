#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/TempDir.h"
#include "support/EngineFixture.h"
#include "platform/AsideName.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetStderr(false); }
  void TearDown() override { engine::Log::SetStderr(true); }
  std::string DbPath() const { return dir / "prefs.sqlite"; }
  TempDir dir;
};

TEST_F(SqlitePreferenceStoreTest, StoresStringsAndIntegersAcrossReopen) {
  {
    platform::SqlitePreferenceStore store(DbPath());
    store.SetString("PlayerName", "Rexy");
    store.SetInt("Kills", 42);
    store.SetString("Kills2", "x");
    store.DeleteKey("Kills2");
    ASSERT_TRUE(store.Save());
  }
  platform::SqlitePreferenceStore store(DbPath());
  EXPECT_EQ(store.GetString("PlayerName"), "Rexy");
  EXPECT_EQ(store.GetInt("Kills"), 42);
  EXPECT_FALSE(store.HasKey("Kills2"));
  // The kinds do not mix: a string entry has no integer value and back.
  EXPECT_EQ(store.GetInt("PlayerName", 7), 7);
  EXPECT_EQ(store.GetString("Kills", "none"), "none");
  ASSERT_EQ(store.Entries().size(), 2u);
  store.DeleteAll();
  EXPECT_TRUE(store.Entries().empty());
}

TEST_F(SqlitePreferenceStoreTest, NamesAndValuesNeverBecomeSql) {
  const std::string hostile = "x'); DROP TABLE prefs; --";
  platform::SqlitePreferenceStore store(DbPath());
  store.SetString(hostile, hostile);
  store.SetString("other", "kept");
  EXPECT_EQ(store.GetString(hostile), hostile);
  store.DeleteKey("' OR 1=1 --");
  EXPECT_EQ(store.GetString("other"), "kept");
}

// A process that dies after changes but before Save leaves the last commit.
TEST_F(SqlitePreferenceStoreTest, ChangesAfterTheLastSaveAreLostOnAKillNotTorn) {
  {
    platform::SqlitePreferenceStore store(DbPath());
    store.SetInt("Kills", 1);
    store.Save();
  }
  const pid_t child = fork();
  if (child == 0) {
    std::optional<platform::SqlitePreferenceStore> store;  // never destroyed: _exit skips it
    store.emplace(DbPath());
    store->SetInt("Kills", 2);
    store->SetString("PlayerName", "half");
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  platform::SqlitePreferenceStore store(DbPath());
  EXPECT_EQ(store.GetInt("Kills"), 1);
  EXPECT_FALSE(store.HasKey("PlayerName"));
}

TEST_F(SqlitePreferenceStoreTest, ANoiseFileIsKeptAsideAndTheStoreStartsEmpty) {
  {
    std::ofstream noise(DbPath(), std::ios::binary);
    for (int i = 0; i < 4096; ++i) noise.put(static_cast<char>((i * 7919) % 251));
  }
  LogCapture errors(engine::LogLevel::Error);
  platform::SqlitePreferenceStore store(DbPath());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("prefs.sqlite"), std::string::npos);
  EXPECT_TRUE(store.IsOpen());
  EXPECT_TRUE(store.Entries().empty());
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    aside += platform::AsideName::IsAside(e.path().filename().string());
  }
  EXPECT_EQ(aside, 1);
  store.SetInt("Kills", 3);
  EXPECT_TRUE(store.Save());
}

}  // namespace
