#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "support/TempDir.h"
#include "support/EngineFixture.h"
#include "platform/AsideName.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StorageHealth.h"
#include <sqlite3.h>

namespace {

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    platform::StorageHealth::ResetForTests();
  }
  void TearDown() override {
    platform::StorageHealth::ResetForTests();
    engine::Log::SetStderr(true);
  }
  std::string DbPath() const { return dir / "prefs.sqlite"; }
  int AsideCount() const {
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      aside += platform::AsideName::IsAside(e.path().filename().string());
    }
    return aside;
  }
  TempDir dir;
};

using Access = platform::SqlitePreferenceStore::Access;
using FileState = platform::SqlitePreferenceStore::FileState;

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

// A save updates a stored row where it lies (a record larger than a page
// keeps its tail page). Each rewrite is saved by a process that dies right
// after, with its last change unsaved: the next open reads every rewrite
// from the log, its neighbours untouched, and nothing of the unsaved one.
TEST_F(SqlitePreferenceStoreTest, RewrittenEntriesReadBackAfterAKill) {
  const std::string record(1300, 'r');
  struct Rewrite {
    const char* what;
    std::function<void(platform::SqlitePreferenceStore&)> write;
    std::function<void(const platform::SqlitePreferenceStore&)> check;
  };
  const std::vector<Rewrite> rewrites = {
      {"same size, changed in front", [&](auto& s) { s.SetString("Record", "F" + record.substr(1)); },
       [&](const auto& s) { EXPECT_EQ(s.GetString("Record"), "F" + record.substr(1)); }},
      {"same size, changed at the end", [&](auto& s) { s.SetString("Record", record.substr(1) + "E"); },
       [&](const auto& s) { EXPECT_EQ(s.GetString("Record"), record.substr(1) + "E"); }},
      {"unchanged", [&](auto& s) { s.SetString("Record", record); },
       [&](const auto& s) { EXPECT_EQ(s.GetString("Record"), record); }},
      {"grown past two pages", [&](auto& s) { s.SetString("Record", record + std::string(9000, 'g')); },
       [&](const auto& s) { EXPECT_EQ(s.GetString("Record"), record + std::string(9000, 'g')); }},
      {"shrunk into its page", [&](auto& s) { s.SetString("Record", "short"); },
       [&](const auto& s) { EXPECT_EQ(s.GetString("Record"), "short"); }},
      {"a number becomes text", [&](auto& s) { s.SetString("Kills", "many"); },
       [&](const auto& s) {
         EXPECT_EQ(s.GetString("Kills"), "many");
         EXPECT_EQ(s.GetInt("Kills", -1), -1);
       }},
      {"text becomes a number", [&](auto& s) { s.SetInt("Record", 9); },
       [&](const auto& s) {
         EXPECT_EQ(s.GetInt("Record"), 9);
         EXPECT_EQ(s.GetString("Record", "none"), "none");
       }},
  };
  for (const Rewrite& rewrite : rewrites) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    {
      platform::SqlitePreferenceStore store(DbPath());
      store.SetString("Record", record);
      store.SetInt("Kills", 4);
      store.SetString("Name", "Rexy");
      ASSERT_TRUE(store.Save());
    }
    const pid_t child = fork();
    if (child == 0) {
      std::optional<platform::SqlitePreferenceStore> store;  // never destroyed: _exit skips it
      store.emplace(DbPath());
      rewrite.write(*store);
      const bool saved = store->Save();
      store->SetString("Name", "unsaved");
      _exit(saved ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << rewrite.what;
    platform::SqlitePreferenceStore store(DbPath());
    SCOPED_TRACE(rewrite.what);
    rewrite.check(store);
    EXPECT_EQ(store.GetString("Name"), "Rexy");
    EXPECT_EQ(store.Entries().size(), 3u);
  }
  EXPECT_FALSE(platform::StorageHealth::HasFailed());
}

// Two stores on one file (a game and a tool, or two games) both get their
// saves in: neither holds the file locked between saves.
TEST_F(SqlitePreferenceStoreTest, TwoStoresOnOneFileBothSave) {
  platform::SqlitePreferenceStore a(DbPath());
  platform::SqlitePreferenceStore b(DbPath());
  a.SetInt("A", 1);
  b.SetInt("B", 2);
  EXPECT_TRUE(a.Save());
  EXPECT_TRUE(b.Save());
  a.SetInt("A", 3);
  EXPECT_TRUE(a.Save());
  EXPECT_EQ(b.GetInt("A"), 3);
  EXPECT_FALSE(platform::StorageHealth::HasFailed());
}

// A file another process holds locked for a moment is waited for, never
// taken for a damaged one.
TEST_F(SqlitePreferenceStoreTest, ABusyFileIsWaitedForAndNotKeptAside) {
  {
    platform::SqlitePreferenceStore store(DbPath());
    store.SetInt("Kills", 5);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The lock goes when the holder commits, some time after the store started waiting.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  });
  platform::SqlitePreferenceStore store(DbPath());
  release.join();
  sqlite3_close(holder);
  EXPECT_EQ(store.State(), FileState::Ok);
  EXPECT_EQ(store.GetInt("Kills"), 5);
  EXPECT_EQ(AsideCount(), 0);
}

// SQLite itself opens both as a fresh empty database; for our own file that
// would be every preference lost without a word.
TEST_F(SqlitePreferenceStoreTest, AnEmptyOrTablelessFileIsReportedAndKeptAside) {
  const auto writeEmpty = [&] { std::ofstream(DbPath(), std::ios::trunc); };
  const auto writeTableless = [&] {
    sqlite3* db = nullptr;
    sqlite3_open(DbPath().c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };
  for (const auto& make : {std::function<void()>(writeEmpty), std::function<void()>(writeTableless)}) {
    std::filesystem::remove_all(DbPath());
    make();
    LogCapture errors(engine::LogLevel::Error);
    {
      platform::SqlitePreferenceStore store(DbPath());
      ASSERT_EQ(errors.lines.size(), 1u);
      EXPECT_NE(errors.lines[0].find("kept it aside"), std::string::npos) << errors.lines[0];
      store.SetInt("Kills", 1);
      EXPECT_TRUE(store.Save());
    }
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (platform::AsideName::IsAside(e.path().filename().string())) std::filesystem::remove(e.path());
    }
  }
}

// A store that cannot be written is no crash: changes stay in memory for the
// run, every Save answers false, and the failure is reported once.
TEST_F(SqlitePreferenceStoreTest, AnUnwritableStoreKeepsChangesInMemoryAndReportsTheFailure) {
  std::filesystem::create_directories(DbPath());  // a folder where the file should be
  LogCapture errors(engine::LogLevel::Error);
  platform::SqlitePreferenceStore store(DbPath());
  EXPECT_FALSE(store.IsWritable());
  store.SetString("PlayerName", "Rexy");
  store.SetInt("Kills", 4);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(store.GetString("PlayerName"), "Rexy");
  EXPECT_EQ(store.GetInt("Kills"), 4);
  EXPECT_EQ(store.Entries().size(), 2u);
  EXPECT_TRUE(platform::StorageHealth::HasFailed());
  EXPECT_NE(platform::StorageHealth::Reason().find("prefs.sqlite"), std::string::npos);
  EXPECT_EQ(errors.lines.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(DbPath()));
}

TEST_F(SqlitePreferenceStoreTest, ReadOnlyAccessCreatesMovesAndWritesNothing) {
  {
    platform::SqlitePreferenceStore missing(DbPath(), Access::ReadOnly);
    EXPECT_EQ(missing.State(), FileState::Missing);
  }
  EXPECT_FALSE(std::filesystem::exists(DbPath()));
  std::ofstream(DbPath(), std::ios::trunc);  // as a starting game creates it, before its table
  EXPECT_EQ(platform::SqlitePreferenceStore(DbPath(), Access::ReadOnly).State(), FileState::Missing);
  std::ofstream(DbPath()) << "not a database at all, but somebody's data";
  const auto before = std::filesystem::last_write_time(DbPath());
  {
    platform::SqlitePreferenceStore damaged(DbPath(), Access::ReadOnly);
    EXPECT_EQ(damaged.State(), FileState::Damaged);
    damaged.SetInt("Kills", 1);
    EXPECT_FALSE(damaged.Save());
  }
  EXPECT_EQ(AsideCount(), 0);
  EXPECT_EQ(std::filesystem::last_write_time(DbPath()), before);
  EXPECT_FALSE(platform::StorageHealth::HasFailed());
}

}  // namespace

namespace {

void Exec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// A FIFO in place of the database would hold SQLite's open for good; a table
// of our name with other columns would leave every start unable to save.
// Both are damage: kept aside, and the store starts empty and writable.
TEST_F(SqlitePreferenceStoreTest, AFifoOrAWrongTableIsKeptAsideAndTheStoreStartsFresh) {
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(DbPath().c_str(), 0600), 0); }},
      {"a table of the wrong shape", [&] { Exec(DbPath(), "CREATE TABLE prefs(a, b)"); }},
  };
  for (const auto& [name, make] : cases) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    make();
    LogCapture errors(engine::LogLevel::Error);
    {
      platform::SqlitePreferenceStore store(DbPath());
      EXPECT_TRUE(store.IsWritable()) << name;
      store.SetInt("Kills", 2);
      EXPECT_TRUE(store.Save()) << name;
    }
    EXPECT_EQ(AsideCount(), 1) << name;
    ASSERT_EQ(errors.lines.size(), 1u) << name;
    EXPECT_NE(errors.lines[0].find("kept it aside"), std::string::npos) << errors.lines[0];
    EXPECT_EQ(platform::SqlitePreferenceStore(DbPath()).GetInt("Kills"), 2) << name;
  }
}

// Read-only inspection beside what an interrupted or foreign run left: a
// stray -wal must not make SQLite create a -shm, a garbage journal must not
// make a good file unreadable, and a FIFO is refused without waiting on it.
TEST_F(SqlitePreferenceStoreTest, ReadOnlyAccessBesideLeftoversReadsAndCreatesNothing) {
  struct Case {
    const char* name;
    std::function<void()> plant;
    FileState state;
  };
  const std::vector<Case> cases = {
      {"a stray -wal", [&] { std::ofstream(DbPath() + "-wal") << std::string(5000, 'w'); }, FileState::Ok},
      {"a garbage journal", [&] { std::ofstream(DbPath() + "-journal") << std::string(5000, 'j'); }, FileState::Ok},
      {"a FIFO as the journal", [&] { ASSERT_EQ(::mkfifo((DbPath() + "-journal").c_str(), 0600), 0); },
       FileState::Unreadable},
      {"a FIFO as the file",
       [&] {
         std::filesystem::remove(DbPath());
         ASSERT_EQ(::mkfifo(DbPath().c_str(), 0600), 0);
       },
       FileState::Unreadable},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    {
      platform::SqlitePreferenceStore store(DbPath());
      store.SetInt("Kills", 7);
      ASSERT_TRUE(store.Save());
    }
    c.plant();
    std::vector<std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) before.push_back(e.path().filename());
    platform::SqlitePreferenceStore shown(DbPath(), Access::ReadOnly);
    EXPECT_EQ(shown.State(), c.state) << c.name << ": " << shown.Problem();
    if (c.state == FileState::Ok) {
      EXPECT_EQ(shown.GetInt("Kills"), 7) << c.name;
    }
    std::vector<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) after.push_back(e.path().filename());
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << c.name;
  }
}

}  // namespace

namespace {

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A commit syncs its log and nothing else; full sync keeps it over a power cut.
TEST_F(SqlitePreferenceStoreTest, TheStoreKeepsAWriteAheadLogWithFullSync) {
  platform::SqlitePreferenceStore store(DbPath());
  ASSERT_TRUE(store.IsWritable());
  EXPECT_EQ(store.JournalMode(), "wal");
  EXPECT_EQ(store.SyncLevel(), 2);
  store.SetInt("Kills", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.Commits(), 1);
  EXPECT_TRUE(std::filesystem::exists(DbPath() + "-wal"));
}

// A folder the earlier build wrote keeps a rollback journal: it opens with
// everything in it, and turns to the log from then on.
TEST_F(SqlitePreferenceStoreTest, AFileWrittenWithARollbackJournalOpensAndTurnsToTheLog) {
  Exec(DbPath(),
       "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
       "text TEXT NOT NULL DEFAULT '', number INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID; "
       "INSERT INTO prefs VALUES('PlayerName', 0, 'Rexy', 0), ('Kills', 1, '', 42);");
  EXPECT_EQ(platform::SqlitePreferenceStore(DbPath(), Access::ReadOnly).GetInt("Kills"), 42);
  {
    platform::SqlitePreferenceStore store(DbPath());
    EXPECT_EQ(store.GetString("PlayerName"), "Rexy");
    EXPECT_EQ(store.GetInt("Kills"), 42);
    EXPECT_EQ(store.JournalMode(), "wal");
    store.SetInt("Kills", 43);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(platform::SqlitePreferenceStore(DbPath()).GetInt("Kills"), 43);
}

// A look at the folder of a game that runs (or was killed) reads the commits
// still in the log, and makes no -shm or -wal beside a file that has none.
TEST_F(SqlitePreferenceStoreTest, ReadOnlyAccessReadsWhatTheLogHoldsAndCreatesNothing) {
  {
    platform::SqlitePreferenceStore game(DbPath());
    game.SetInt("Kills", 1);
    ASSERT_TRUE(game.Save());
    game.SetInt("Kills", 2);
    ASSERT_TRUE(game.Save());
    const std::vector<std::string> before = FolderNames(dir.path());
    platform::SqlitePreferenceStore shown(DbPath(), Access::ReadOnly);
    EXPECT_EQ(shown.State(), FileState::Ok) << shown.Problem();
    EXPECT_EQ(shown.GetInt("Kills"), 2);
    EXPECT_EQ(FolderNames(dir.path()), before);
  }
  // Closed: the log is folded into the file and gone; a look leaves it so.
  const std::vector<std::string> closed = FolderNames(dir.path());
  EXPECT_EQ(closed, std::vector<std::string>{"prefs.sqlite"});
  EXPECT_EQ(platform::SqlitePreferenceStore(DbPath(), Access::ReadOnly).GetInt("Kills"), 2);
  EXPECT_EQ(FolderNames(dir.path()), closed);
}

}  // namespace
