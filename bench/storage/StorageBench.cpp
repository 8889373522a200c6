#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "BuildSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/storage/Enc.h"
#include "framework/storage/EncKeyCache.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/user/UserDataManager.h"
#include "platform/DataDirectory.h"
#include "fakes/FakePreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

std::string BenchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "chomp-bench-storage";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The user record of the save benchmarks: 20 named values and some coins.
void FillUserData() {
  Orvane::UserDataManager::ResetInstanceForTests();
  auto& manager = Orvane::UserDataManager::Instance();
  for (int i = 0; i < 20; ++i) manager.AddValue("Value" + std::to_string(i), Orvane::ExtensionValue{i, i * 10});
  manager.GetVirtualCoin("Coin")->EarnVirtualCoin(1000);
}

// One save of a user record with 20 named values into the SQLite store
// (encipher name and value, write, commit).
void BM_SaveUserData(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  const std::string dir = BenchDir();
  platform::DataDirectory::SetOverride(dir);
  platform::SqlitePreferenceStore prefs(dir + "/bench-prefs.sqlite");
  platform::PreferenceStore::SetCurrent(&prefs);
  FillUserData();
  auto& manager = Orvane::UserDataManager::Instance();
  for (auto _ : state) manager.SaveData();
  platform::PreferenceStore::SetCurrent(nullptr);
  Orvane::UserDataManager::ResetInstanceForTests();
}
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a store's file holds after a save, read through a connection of our
// own: its journal mode (WAL is kept in the file itself) and its largest row.
struct StoredShape {
  std::string journalMode = "delete";
  int nameBytes = 16;
  int textBytes = 512;
};

StoredShape ShapeOfASave() {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  platform::DataDirectory::SetOverride(BenchDir());
  const std::string path = BenchDir() + "/bench-shape.sqlite";
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  {
    platform::SqlitePreferenceStore prefs(path);
    platform::PreferenceStore::SetCurrent(&prefs);
    FillUserData();
    Orvane::UserDataManager::Instance().SaveData();
    platform::PreferenceStore::SetCurrent(nullptr);
    Orvane::UserDataManager::ResetInstanceForTests();
  }
  StoredShape shape;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
      shape.journalMode = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    if (sqlite3_prepare_v2(db, "SELECT max(length(name)), max(length(text)) FROM prefs", -1, &q, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(q) == SQLITE_ROW) {
      shape.nameBytes = sqlite3_column_int(q, 0);
      shape.textBytes = sqlite3_column_int(q, 1);
    }
    sqlite3_finalize(q);
  }
  sqlite3_close(db);
  return shape;
}

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// The floor of a save: one bare SQLite commit of a row as large as the user
// record, in a database with the store's journal mode and full sync, the
// store's own table and statements, none of our code in between.
void BM_BareSqliteCommit(benchmark::State& state) {
  const StoredShape shape = ShapeOfASave();
  const std::string path = BenchDir() + "/bench-bare.sqlite";
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  const bool ready = sqlite3_open(path.c_str(), &db) == SQLITE_OK && Exec(db, "PRAGMA journal_mode=" + shape.journalMode) &&
                     Exec(db, "PRAGMA synchronous=FULL") &&
                     Exec(db,
                          "CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT NOT "
                          "NULL DEFAULT '', number INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID") &&
                     sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(name, kind, text, number) VALUES(?1, 0, ?2, 0)",
                                        -1, &put, nullptr) == SQLITE_OK;
  if (!ready) state.SkipWithError("the bare database could not be made");
  const std::string name(static_cast<size_t>(shape.nameBytes), 'n');
  std::string text(static_cast<size_t>(shape.textBytes), 't');
  int64_t n = 0;
  for (auto _ : state) {
    if (!ready) break;
    text[0] = static_cast<char>('a' + n++ % 26);  // a new value each time, as a save writes
    Exec(db, "BEGIN IMMEDIATE");
    sqlite3_bind_text(put, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_text(put, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    sqlite3_step(put);
    sqlite3_reset(put);
    Exec(db, "COMMIT");
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
  state.SetLabel("journal_mode=" + shape.journalMode + " synchronous=FULL, " + std::to_string(shape.textBytes) +
                 "-byte row");
}
BENCHMARK(BM_BareSqliteCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Building a cipher: the first for a password and salt runs the 1000-iteration
// key derivation ("derive"); every later one takes the key from the run's cache.
void BM_ConstructEnc(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    if (cold) Orvane::EncKeyCache::Shared().Clear();
    Orvane::Enc enc(build_settings::kPrefsPassword, build_settings::kPrefsSalt);
    benchmark::DoNotOptimize(enc);
  }
  state.SetLabel(cold ? "derive" : "cached");
}
BENCHMARK(BM_ConstructEnc)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// 1000 changes of a store: one file write each with AutoSave, against one
// write for the whole group.
void BM_ThousandSets(benchmark::State& state) {
  const bool grouped = state.range(0) != 0;
  platform::DataDirectory::SetOverride(BenchDir());
  Orvane::ObjectStorage storage("BenchStorage");
  for (auto _ : state) {
    Orvane::KeyValueStore store("bench", &storage);
    auto sets = [&] {
      for (int i = 0; i < 1000; ++i) store.Set("key" + std::to_string(i % 50), i);
    };
    if (grouped) store.SetMultiKeysScope(sets);
    else sets();
  }
  state.SetLabel(grouped ? "SetMultiKeysScope" : "AutoSave");
}
BENCHMARK(BM_ThousandSets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
