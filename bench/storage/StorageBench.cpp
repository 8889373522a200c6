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
#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/EncKeyCache.h"
#include "framework/storage/KeyValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/user/UserDataManager.h"
#include "platform/DataDirectory.h"
#include "fakes/FakePreferenceStore.h"
#include "fakes/UserDataTreeText.h"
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

// The save's text of the same record: /0 through a tree of nlohmann values
// and its dump (the old writer), /1 the record's own writer into a reused buffer.
void BM_UserRecordText(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  platform::FakePreferenceStore prefs;
  FillUserData();
  const Orvane::UserData& record = Orvane::UserDataManager::Instance().Data();
  std::string text;
  for (auto _ : state) {
    if (state.range(0) == 0) {
      text = Orvane::UserDataTreeText::Of(record);
    } else {
      Orvane::RecordJson::WriteTo(record, text);
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  Orvane::UserDataManager::ResetInstanceForTests();
}
BENCHMARK(BM_UserRecordText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Everything a save does before its commit (text, cipher, Base64, the entry
// handed to the store), with a store in memory, so no disk falls on it.
void BM_UserRecordBeforeCommit(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  platform::FakePreferenceStore prefs;
  FillUserData();
  const Orvane::UserData& record = Orvane::UserDataManager::Instance().Data();
  for (auto _ : state) {
    Orvane::IOUtility::EncryptedPrefs::SetEncryptedObject(Orvane::UserDataManager::UserDataKey, record);
  }
  Orvane::UserDataManager::ResetInstanceForTests();
}
BENCHMARK(BM_UserRecordBeforeCommit)->Unit(benchmark::kMicrosecond);

// What a store's file holds, read through a connection of our own: its
// journal mode (WAL is kept in the file itself) and its largest row.
struct StoredShape {
  std::string journalMode = "delete";
  int nameBytes = 16;
  int textBytes = 512;
  int pageBytes = 4096;
};

StoredShape ReadShape(const std::string& path) {
  StoredShape shape;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
      shape.journalMode = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
    sqlite3_finalize(q);
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
      shape.pageBytes = sqlite3_column_int(q, 0);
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

// How a bare commit puts its row: SQLite's plain replace (the old row deleted
// and the new one inserted), or an update of the row where it lies.
enum class Put { Replace, InPlace };

// The floor of a save: a bare SQLite database with the store's table, journal
// mode and sync setting, opened as the store opens its own, committing one row
// as large as the store's largest with every byte new (an enciphered record
// changes from its first changed block to its end).
class BareCommit {
 public:
  BareCommit(const std::string& path, const StoredShape& shape, const std::string& synchronous, Put put = Put::Replace)
      : name_(static_cast<size_t>(shape.nameBytes), 'n'), text_(static_cast<size_t>(shape.textBytes), 't') {
    RemoveDatabase(path);
    ready_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr) == SQLITE_OK &&
             Exec(db_, "PRAGMA journal_mode=" + shape.journalMode) && Exec(db_, "PRAGMA synchronous=" + synchronous) &&
             Exec(db_,
                  "CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text TEXT NOT NULL "
                  "DEFAULT '', number INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID") &&
             Prepare(put == Put::Replace
                         ? "INSERT OR REPLACE INTO prefs(name, kind, text, number) VALUES(?1, 0, ?2, 0)"
                         : "INSERT INTO prefs(name, kind, text, number) VALUES(?1, 0, ?2, 0) "
                           "ON CONFLICT(name) DO UPDATE SET text = excluded.text",
                     &put_) &&
             Prepare("BEGIN IMMEDIATE", &begin_) && Prepare("COMMIT", &commit_);
  }
  ~BareCommit() {
    for (sqlite3_stmt* stmt : {put_, begin_, commit_}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  BareCommit(const BareCommit&) = delete;
  BareCommit& operator=(const BareCommit&) = delete;
  bool ready() const { return ready_; }
  /// A new value for the next commit, every byte of it changed.
  void Change() { std::fill(text_.begin(), text_.end(), static_cast<char>('a' + commits_++ % 26)); }
  /// One transaction: begin, put the row, commit (statements prepared once, as the store keeps them).
  bool Commit() {
    if (!Run(begin_)) return false;
    sqlite3_bind_text(put_, 1, name_.data(), static_cast<int>(name_.size()), SQLITE_STATIC);
    sqlite3_bind_text(put_, 2, text_.data(), static_cast<int>(text_.size()), SQLITE_STATIC);
    const bool put = Run(put_);
    return Run(commit_) && put;
  }

 private:
  bool Prepare(const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK;
  }
  static bool Run(sqlite3_stmt* stmt) {
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    return done;
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::string name_, text_;
  int64_t commits_ = 0;
  bool ready_ = false;
};

// What a counter of the file layer grows by per call of `write`, after a
// first call that may make files or insert the row.
template <class Write>
double CountPer(int64_t (*counter)(), Write&& write) {
  constexpr int kCalls = 8;
  write();
  const int64_t before = counter();
  for (int i = 0; i < kCalls; ++i) write();
  return static_cast<double>(counter() - before) / kCalls;
}

// Disk syncs per call of `write`.
template <class Write>
double SyncsPer(Write&& write) {
  return CountPer(&SyncCountingVfs::Syncs, write);
}

// The bare commit whose syncs match the save's: the store's sync setting as
// its syncs show it (FULL when none matches, and the label says so).
std::unique_ptr<BareCommit> MatchingCommit(const std::string& path, const StoredShape& shape, double saveSyncs,
                                           std::string& synchronous) {
  for (const char* level : {"FULL", "NORMAL", "EXTRA", "OFF"}) {
    auto bare = std::make_unique<BareCommit>(path, shape, level);
    if (bare->ready() && SyncsPer([&] {
          bare->Change();
          bare->Commit();
        }) == saveSyncs) {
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

// Write-ahead log KiB per call of `write` (the log's pages and their frame headers).
template <class Write>
double LogKibPer(Write&& write) {
  return CountPer(&SyncCountingVfs::LogBytes, write) / 1024.0;
}

// Calls of `write` until its log has gone through one whole cycle. A log
// grows to SQLite's checkpoint size (1000 pages) and is then overwritten from
// its start, and a sync of an overwrite is far cheaper than one of an append
// that grows the file: a commit that writes more pages gets there sooner.
// Timed from that steady state on, neither side is measured in the other's.
template <class Write>
void ThroughOneLogCycle(Write&& write, double kibPerCall, int pageBytes) {
  constexpr double kCheckpointPages = 1000, kMargin = 1.1;
  if (kibPerCall <= 0) return;
  const double cycleBytes = kCheckpointPages * (pageBytes + 24) * kMargin;
  const int calls = static_cast<int>(cycleBytes / (kibPerCall * 1024.0)) + 1;
  for (int i = 0; i < calls; ++i) write();
}

// The save beside its floor, one of each in turn, so that the disk's mood
// (other programs' syncs) falls on both alike: the median of each and their
// ratio. Each save is of a changed record (a game counted), as each floor
// commit is of a changed row: an unchanged one SQLite need not write at all.
// All three are timed once their logs have been through one cycle.
// The floor takes the journal mode and row size from the store's own file
// after a first save, and its sync setting from the syncs a save asks for.
// Beside the floor (SQLite's plain replace) a second bare commit updates its
// row in place, as the store does, so both comparisons come from one run.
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
  auto save = [&] { manager.IncrementGamePlayCount(); };
  const double saveSyncs = SyncsPer(save);
  const StoredShape shape = ReadShape(storePath);
  std::string synchronous;
  std::unique_ptr<BareCommit> floor = MatchingCommit(dir + "/bench-bare.sqlite", shape, saveSyncs, synchronous);
  BareCommit inPlace(dir + "/bench-bare-in-place.sqlite", shape, synchronous.substr(0, synchronous.find(' ')),
                     Put::InPlace);
  BareCommit& bare = *floor;
  if (!bare.ready() || !inPlace.ready()) state.SkipWithError("the bare database could not be made");
  auto commit = [](BareCommit& b) {
    b.Change();
    b.Commit();
  };
  const double saveKib = LogKibPer(save);
  const double bareKib = LogKibPer([&] { commit(bare); });
  const double inPlaceKib = LogKibPer([&] { commit(inPlace); });
  ThroughOneLogCycle(save, saveKib, shape.pageBytes);
  ThroughOneLogCycle([&] { commit(bare); }, bareKib, shape.pageBytes);
  ThroughOneLogCycle([&] { commit(inPlace); }, inPlaceKib, shape.pageBytes);
  std::vector<double> saveUs, bareUs, inPlaceUs;
  for (auto _ : state) {
    if (!bare.ready() || !inPlace.ready()) break;
    bare.Change();
    inPlace.Change();
    auto t0 = Clock::now();
    save();
    auto t1 = Clock::now();
    bare.Commit();
    auto t2 = Clock::now();
    inPlace.Commit();
    auto t3 = Clock::now();
    saveUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    bareUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    inPlaceUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
  }
  platform::PreferenceStore::SetCurrent(nullptr);
  Orvane::UserDataManager::ResetInstanceForTests();
  const double saveMedian = Median(saveUs), bareMedian = Median(bareUs), inPlaceMedian = Median(inPlaceUs);
  state.counters["save_us"] = saveMedian;
  state.counters["bare_commit_us"] = bareMedian;
  state.counters["save_ratio"] = bareMedian > 0 ? saveMedian / bareMedian : 0;
  state.counters["bare_in_place_us"] = inPlaceMedian;
  state.counters["save_ratio_in_place"] = inPlaceMedian > 0 ? saveMedian / inPlaceMedian : 0;
  state.counters["syncs_per_save"] = saveSyncs;
  state.counters["log_kib_per_save"] = saveKib;
  state.counters["log_kib_per_bare"] = bareKib;
  state.counters["log_kib_per_in_place"] = inPlaceKib;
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
