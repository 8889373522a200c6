#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "storage/SyncCountingVfs.h"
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
BENCHMARK(BM_SaveUserData)->Unit(benchmark::kMicrosecond);

// What a store's file holds, read through a connection of our own: its
// journal mode (WAL is kept in the file itself) and its largest row.
struct StoredShape {
  std::string journalMode = "delete";
  int nameBytes = 16;
  int textBytes = 512;
};

StoredShape ReadShape(const std::string& path) {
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

bool Exec(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void RemoveDatabase(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// The floor of a save: a bare SQLite database with the store's table, journal
// mode and sync setting, committing one row as large as the store's largest.
class BareCommit {
 public:
  BareCommit(const std::string& path, const StoredShape& shape, const std::string& synchronous)
      : name_(static_cast<size_t>(shape.nameBytes), 'n'), text_(static_cast<size_t>(shape.textBytes), 't') {
    RemoveDatabase(path);
    ready_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK && Exec(db_, "PRAGMA journal_mode=" + shape.journalMode) &&
             Exec(db_, "PRAGMA synchronous=" + synchronous) &&
             Exec(db_,
                  "CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT NOT NULL "
                  "DEFAULT '', number INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID") &&
             sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(name, kind, text, number) VALUES(?1, 0, ?2, 0)",
                                -1, &put_, nullptr) == SQLITE_OK;
  }
  ~BareCommit() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
  }
  BareCommit(const BareCommit&) = delete;
  BareCommit& operator=(const BareCommit&) = delete;
  bool ready() const { return ready_; }
  bool Commit() {
    text_[0] = static_cast<char>('a' + commits_++ % 26);  // a new value each time, as a save writes
    if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
    sqlite3_bind_text(put_, 1, name_.data(), static_cast<int>(name_.size()), SQLITE_STATIC);
    sqlite3_bind_text(put_, 2, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
    const bool put = sqlite3_step(put_) == SQLITE_DONE;
    sqlite3_reset(put_);
    return Exec(db_, "COMMIT") && put;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  std::string name_, text_;
  int64_t commits_ = 0;
  bool ready_ = false;
};

// Disk syncs per call of `write`, after a first call that may make files.
template <class Write>
double SyncsPer(Write&& write) {
  constexpr int kCalls = 4;
  write();
  const int64_t before = SyncCountingVfs::Syncs();
  for (int i = 0; i < kCalls; ++i) write();
  return static_cast<double>(SyncCountingVfs::Syncs() - before) / kCalls;
}

// The bare commit whose syncs match the save's: the store's sync setting as
// its syncs show it (FULL when none matches, and the label says so).
std::unique_ptr<BareCommit> MatchingCommit(const std::string& path, const StoredShape& shape, double saveSyncs,
                                           std::string& synchronous) {
  for (const char* level : {"FULL", "NORMAL", "EXTRA", "OFF"}) {
    auto bare = std::make_unique<BareCommit>(path, shape, level);
    if (bare->ready() && SyncsPer([&] { bare->Commit(); }) == saveSyncs) {
      synchronous = level;
      return bare;
    }
  }
  synchronous = "FULL (no setting syncs as the save does)";
  return std::make_unique<BareCommit>(path, shape, "FULL");
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The save beside its floor, one of each in turn, so that the disk's mood
// (other programs' syncs) falls on both alike: the median of each and their
// ratio. The floor takes the journal mode and row size from the store's own
// file after a first save, and its sync setting from the syncs a save asks for.
void BM_SaveBesideBareCommit(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  SyncCountingVfs counting;
  if (!counting.installed()) state.SkipWithError("the sync-counting file layer could not be installed");
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  const std::string dir = BenchDir();
  platform::DataDirectory::SetOverride(dir);
  const std::string storePath = dir + "/bench-beside.sqlite";
  RemoveDatabase(storePath);
  platform::SqlitePreferenceStore prefs(storePath);
  platform::PreferenceStore::SetCurrent(&prefs);
  FillUserData();
  auto& manager = Orvane::UserDataManager::Instance();
  const double saveSyncs = SyncsPer([&] { manager.SaveData(); });
  const StoredShape shape = ReadShape(storePath);
  std::string synchronous;
  std::unique_ptr<BareCommit> floor = MatchingCommit(dir + "/bench-bare.sqlite", shape, saveSyncs, synchronous);
  BareCommit& bare = *floor;
  if (!bare.ready()) state.SkipWithError("the bare database could not be made");
  std::vector<double> saveUs, bareUs;
  for (auto _ : state) {
    if (!bare.ready()) break;
    auto t0 = Clock::now();
    manager.SaveData();
    auto t1 = Clock::now();
    bare.Commit();
    auto t2 = Clock::now();
    saveUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    bareUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
  }
  platform::PreferenceStore::SetCurrent(nullptr);
  Orvane::UserDataManager::ResetInstanceForTests();
  state.counters["save_us"] = Median(saveUs);
  state.counters["bare_commit_us"] = Median(bareUs);
  state.counters["save_ratio"] = Median(bareUs) > 0 ? Median(saveUs) / Median(bareUs) : 0;
  state.counters["syncs_per_save"] = saveSyncs;
  state.SetLabel("journal_mode=" + shape.journalMode + " synchronous=" + synchronous + ", " +
                 std::to_string(shape.textBytes) + "-byte row");
}
BENCHMARK(BM_SaveBesideBareCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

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
