#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "platform/AsideName.h"
#include "platform/DurableStorage.h"
#include "platform/PosixFileSystem.h"
#include "platform/SqliteStatement.h"
#include "platform/StorageHealth.h"

namespace platform {

// Both queries are compiled once per open and reused, so each use has to end with Reset.
struct SqlitePreferenceStore::Reader {
  explicit Reader(sqlite3* db)
      : get(db, "SELECT kind, text, number FROM prefs WHERE name = ?1"),
        list(db, "SELECT name, kind, text, number FROM prefs ORDER BY name") {}
  bool Valid() const { return get.IsValid() && list.IsValid(); }
  SqliteStatement get, list;
};

// A stored record outgrows a page, so its tail sits on a page of its own.
// A replace deletes the row and inserts it again: that page goes to the free
// list and comes back, which rewrites the file's first page too (three pages
// into the log per save). An update of a row that keeps its size overwrites
// it where it lies, tail page included, and pages whose bytes did not change
// are not written at all.
struct SqlitePreferenceStore::Writer {
  explicit Writer(sqlite3* db)
      : put(db,
            "INSERT INTO prefs(name, kind, text, number) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(name) DO UPDATE SET "
            "kind = excluded.kind, text = excluded.text, number = excluded.number"),
        remove(db, "DELETE FROM prefs WHERE name = ?1"),
        removeAll(db, "DELETE FROM prefs"),
        begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK") {}
  bool Valid() const {
    return put.IsValid() && remove.IsValid() && removeAll.IsValid() && begin.IsValid() && commit.IsValid() &&
           rollback.IsValid();
  }
  SqliteStatement put, remove, removeAll, begin, commit, rollback;
};

namespace {
constexpr const char* kTable = "prefs";
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "text TEXT NOT NULL DEFAULT '', number INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID";
// These numbers are stored in the kind column; changing them would make existing files read back
// wrongly.
constexpr int64_t kKindString = 0;
constexpr int64_t kKindInt = 1;

// What is at a path. SQLite opening a FIFO or a device would block for good
// or read without end; a folder it merely fails to open.
enum class Kind { None, File, Folder, Other };
Kind KindAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Kind::None;
  if (S_ISDIR(info.st_mode)) return Kind::Folder;
  return S_ISREG(info.st_mode) ? Kind::File : Kind::Other;
}

// The files SQLite keeps beside a database.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// The companion of the database that is not a regular file; nothing when none is.
std::optional<std::string> OddCompanion(const std::string& path) {
  for (const char* suffix : kCompanions) {
    if (KindAt(path + suffix) == Kind::Other) return std::string(suffix);
  }
  return std::nullopt;
}

// Our table holds exactly these columns; a table of that name without them
// is damage, not a store to play without saving.
bool HasOurColumns(sqlite3* db) {
  SqliteStatement probe(db, "SELECT name, kind, text, number FROM prefs LIMIT 0");
  SqliteStatement put(db, "INSERT OR REPLACE INTO prefs(name, kind, text, number) VALUES(?1, ?2, ?3, ?4)");
  return probe.IsValid() && put.IsValid();
}

// firstColumn is where kind sits, with text and number after it: 0 for the lookup query, 1 for the
// listing, whose column 0 is the name.
PreferenceEntry RowEntry(const SqliteStatement& row, const std::string& name, int firstColumn) {
  return PreferenceEntry{name, row.ColumnInt(firstColumn) == kKindInt, row.ColumnText(firstColumn + 1),
                         row.ColumnInt(firstColumn + 2)};
}
}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, Access access)
    : path_(std::move(path)), access_(access) {
  if (access_ == Access::ReadOnly) OpenReadOnly();
  else OpenReadWrite();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (!pending_.empty() || pendingDeleteAll_) Save();
  Close();
}

// Statements go before the connection, because sqlite3_close refuses to close one that still has
// unfinalized statements.
void SqlitePreferenceStore::Close() {
  reader_.reset();
  writer_.reset();
  db_.reset();
}

bool SqlitePreferenceStore::OpenDatabase(SqliteDatabase::Mode mode) {
  Close();
  db_ = std::make_unique<SqliteDatabase>(path_, mode);
  if (db_->IsOpen()) return true;
  problem_ = "cannot be opened (" + db_->LastError() + ")";
  db_.reset();
  return false;
}

// SQLite takes a 0-byte file, or one without our table, for a fresh empty
// database; for a file we wrote before, either one means the content is gone,
// and that must be reported like any other damage instead of passing quietly.
bool SqlitePreferenceStore::CheckContent(bool existed, bool empty) {
  switch (db_->QuickCheck()) {
    case SqliteDatabase::Health::Busy:
      state_ = FileState::Busy;
      problem_ = "is kept busy by another program";
      return false;
    case SqliteDatabase::Health::Damaged:
      state_ = FileState::Damaged;
      problem_ = "is not a readable database";
      return false;
    case SqliteDatabase::Health::Ok:
      break;
  }
  if (existed && (empty || !db_->HasTable(kTable))) {
    state_ = FileState::Damaged;
    problem_ = empty ? "is empty (0 bytes)" : "has no preference table";
    return false;
  }
  if (db_->HasTable(kTable) && !HasOurColumns(db_->Handle())) {
    state_ = FileState::Damaged;
    problem_ = "has a preference table of the wrong shape";
    return false;
  }
  return true;
}

void SqlitePreferenceStore::OpenReadOnly() {
  std::error_code ec;
  const Kind kind = KindAt(path_);
  if (kind == Kind::None) {
    state_ = FileState::Missing;
    return;
  }
  const std::optional<std::string> odd = OddCompanion(path_);
  if (kind == Kind::Other || odd) {
    state_ = FileState::Unreadable;
    problem_ = odd ? "has a " + *odd + " that is not a regular file" : "is not a regular file";
    return;
  }
  // A game creates its file empty and writes the table a moment later; an
  // inspection that looks in between sees nothing stored yet, not damage
  // (the game's own open judges a file that stays empty).
  if (std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0) {
    state_ = FileState::Missing;
    return;
  }
  if (!OpenDatabase(LookMode())) {
    state_ = FileState::Unreadable;
    return;
  }
  if (!CheckContent(true, false) && !RetryFromCopy()) {
    Close();
    return;
  }
  PrepareReader();
}

// A file kept with a write-ahead log (or with a log beside it, ours or a
// stray) read in place would make SQLite write a -shm and a -wal next to it.
// Read from a copy with the log folded in, nothing is made.
SqliteDatabase::Mode SqlitePreferenceStore::LookMode() const {
  const bool log = KindAt(path_ + "-wal") == Kind::File || SqliteDatabase::InLogFormat(path_);
  return log ? SqliteDatabase::Mode::Copy : SqliteDatabase::Mode::ReadOnly;
}

// A journal left by a run that ended mid-save cannot be rolled back by a
// read-only look, so SQLite refuses the file; the game itself opens it fine
// (a journal that is not valid is dropped). The file as it stands is what is shown.
bool SqlitePreferenceStore::RetryFromCopy() {
  if (state_ != FileState::Damaged || KindAt(path_ + "-journal") != Kind::File) return false;
  if (!OpenDatabase(SqliteDatabase::Mode::Copy)) return false;
  state_ = FileState::Ok;
  problem_.clear();
  return CheckContent(true, false);
}

void SqlitePreferenceStore::OpenReadWrite() {
  std::error_code ec;
  if (KindAt(path_) == Kind::Other) {
    state_ = FileState::Damaged;
    problem_ = "is not a regular file";
    KeepAsideAndStartEmpty();
    return;
  }
  if (!MoveOddCompanionsAside()) {
    state_ = FileState::Unreadable;
    Unwritable("has a companion file that is not a regular file and cannot be moved aside");
    return;
  }
  const bool existed = std::filesystem::exists(path_, ec);
  const bool empty = existed && std::filesystem::is_regular_file(path_, ec) && std::filesystem::file_size(path_, ec) == 0;
  if (!OpenDatabase(SqliteDatabase::Mode::ReadWrite)) {
    // The folder or the file refuses writes; what is there can still be read.
    const std::string why = problem_;
    if (existed && OpenDatabase(LookMode()) && CheckContent(true, empty)) PrepareReader();
    else state_ = FileState::Unreadable;
    Unwritable(why);
    return;
  }
  if (!CheckContent(existed, empty)) {
    if (state_ == FileState::Damaged) KeepAsideAndStartEmpty();
    else Unwritable(problem_);
    return;
  }
  if (db_->IsReadOnly()) {
    PrepareReader();
    Unwritable("is read-only");
    return;
  }
  if (!KeepLog()) return;
  const int rc = db_->Exec(kSchema);
  if (rc != SQLITE_OK) {
    if (db_->HasTable(kTable)) PrepareReader();
    Unwritable("cannot be written (" + db_->LastError() + ")");
    return;
  }
  PrepareReader();
  PrepareWriter();
}

// A commit syncs the log alone (one disk sync where a rollback journal
// takes several), and full sync keeps every commit across a power cut. An
// older file written with a rollback journal turns into a log-kept one here.
bool SqlitePreferenceStore::KeepLog() {
  const char* mode = DurableStorage::KeepsLog() ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
  if (db_->Exec(mode) != SQLITE_OK || db_->Exec("PRAGMA synchronous=FULL") != SQLITE_OK) {
    if (db_->HasTable(kTable)) PrepareReader();
    Unwritable("cannot be written (" + db_->LastError() + ")");
    return false;
  }
  return true;
}

std::string SqlitePreferenceStore::JournalMode() const {
  if (!db_) return "";
  SqliteStatement mode(db_->Handle(), "PRAGMA journal_mode");
  return mode.IsValid() && mode.Step() == SQLITE_ROW ? mode.ColumnText(0) : "";
}

int SqlitePreferenceStore::SyncLevel() const {
  if (!db_) return -1;
  SqliteStatement level(db_->Handle(), "PRAGMA synchronous");
  return level.IsValid() && level.Step() == SQLITE_ROW ? static_cast<int>(level.ColumnInt(0)) : -1;
}

// Needs the table to exist, or its queries do not compile. On failure reader_ stays null and
// lookups see pending changes only.
void SqlitePreferenceStore::PrepareReader() {
  reader_ = std::make_unique<Reader>(db_->Handle());
  if (!reader_->Valid()) reader_.reset();
}

void SqlitePreferenceStore::PrepareWriter() {
  writer_ = std::make_unique<Writer>(db_->Handle());
  if (writer_->Valid()) return;
  writer_.reset();
  Unwritable("cannot be written (" + db_->LastError() + ")");
}

// Dropping the writer sends each later Save that has changes to FailSave, which gives problem_ as
// the reason. The reader is left alone, and failureLogged_ keeps FailSave from logging the same
// trouble again.
void SqlitePreferenceStore::Unwritable(const std::string& problem) {
  writer_.reset();
  problem_ = problem;
  const std::string reason = "Preference store " + path_ + " " + problem + "; nothing will be saved this run.";
  engine::Log::Error(reason);
  failureLogged_ = true;
  StorageHealth::ReportWriteFailure(reason);
}

bool SqlitePreferenceStore::MoveOddCompanionsAside() {
  PosixFileSystem files;
  while (const std::optional<std::string> odd = OddCompanion(path_)) {
    const std::string aside = AsideName::For(path_) + *odd;
    const bool moved = files.Rename(path_ + *odd, aside);
    engine::Log::Error("Preference store " + path_ + " has a " + *odd + " that is not a regular file; " +
                       (moved ? "kept it aside as " + aside : std::string("could not move it aside")) + ".");
    if (!moved) return false;
  }
  return true;
}

void SqlitePreferenceStore::KeepAsideAndStartEmpty() {
  Close();
  const std::string damage = problem_;
  const std::string aside = AsideName::For(path_);
  PosixFileSystem files;
  const bool moved = files.Rename(path_, aside);
  // A log left beside a fresh file would be read into it: it goes along.
  for (const char* suffix : kCompanions) files.Rename(path_ + suffix, aside + suffix);
  engine::Log::Error("Preference store " + path_ + " " + damage + "; " +
                     (moved ? "kept it aside as " + aside : std::string("could not move it aside")) +
                     " and started with empty preferences.");
  state_ = FileState::Ok;
  problem_.clear();
  if (!moved) {
    Unwritable(damage + " and cannot be replaced");
    return;
  }
  OpenReadWrite();
}

std::optional<PreferenceEntry> SqlitePreferenceStore::LookupStored(const std::string& name) const {
  // After DeleteAll the stored rows are still in the file until Save, so they are hidden here.
  if (!reader_ || pendingDeleteAll_) return std::nullopt;
  SqliteStatement& get = reader_->get;
  get.Bind(1, name);
  std::optional<PreferenceEntry> found;
  if (get.Step() == SQLITE_ROW) found = RowEntry(get, name, 0);
  // Ends the read, so no shared lock outlasts the lookup; RowEntry has already copied the text.
  get.Reset();
  return found;
}

std::optional<PreferenceEntry> SqlitePreferenceStore::Lookup(const std::string& name) const {
  const auto it = pending_.find(name);
  // A pending deletion is returned as nullopt without asking the file, which may still hold the
  // old value.
  if (it != pending_.end()) return it->second;
  return LookupStored(name);
}

std::string SqlitePreferenceStore::GetString(const std::string& name, const std::string& defaultValue) const {
  const auto entry = Lookup(name);
  // An entry of the other kind counts as absent: after SetInt("a", 5), GetString("a", "x") gives
  // "x".
  return entry && !entry->isInt ? entry->text : defaultValue;
}

void SqlitePreferenceStore::SetString(const std::string& name, const std::string& value) {
  pending_[name] = PreferenceEntry{name, false, value, 0};
}

int SqlitePreferenceStore::GetInt(const std::string& name, int defaultValue) const {
  const auto entry = Lookup(name);
  if (!entry || !entry->isInt) return defaultValue;
  // A number written by something else may not fit; the nearest int is the sane reading.
  if (entry->number > INT32_MAX) return INT32_MAX;
  if (entry->number < INT32_MIN) return INT32_MIN;
  return static_cast<int>(entry->number);
}

void SqlitePreferenceStore::SetInt(const std::string& name, int value) {
  pending_[name] = PreferenceEntry{name, true, "", value};
}

bool SqlitePreferenceStore::HasKey(const std::string& name) const { return Lookup(name).has_value(); }

void SqlitePreferenceStore::DeleteKey(const std::string& name) { pending_[name] = std::nullopt; }

void SqlitePreferenceStore::DeleteAll() {
  // Earlier changes are void, while later ones collect anew and survive: set a, DeleteAll, set b,
  // Save leaves only b.
  pending_.clear();
  pendingDeleteAll_ = true;
}

bool SqlitePreferenceStore::FailSave(const std::string& reason) {
  const std::string text = "Preference store " + path_ + " could not save its changes (" + reason +
                           "); they are kept for this run only.";
  // Logged once per store, but each failure is still passed to StorageHealth.
  if (!failureLogged_) engine::Log::Error(text);
  failureLogged_ = true;
  StorageHealth::ReportWriteFailure(text);
  return false;
}

bool SqlitePreferenceStore::WritePending() {
  // The wipe must run first, or it would remove the entries written below.
  if (pendingDeleteAll_ && !writer_->removeAll.Run()) return false;
  for (const auto& [name, entry] : pending_) {
    if (!entry) {
      writer_->remove.Bind(1, name);
      if (!writer_->remove.Run()) return false;
      continue;
    }
    SqliteStatement& put = writer_->put;
    put.Bind(1, name);
    put.Bind(2, entry->isInt ? kKindInt : kKindString);
    put.Bind(3, entry->text);
    put.Bind(4, entry->number);
    if (!put.Run()) return false;
  }
  return true;
}

bool SqlitePreferenceStore::Save() {
  if (pending_.empty() && !pendingDeleteAll_) return true;
  if (access_ == Access::ReadOnly) return false;
  if (!writer_) return FailSave(problem_.empty() ? "the store is not writable" : problem_);
  if (!writer_->begin.Run()) return FailSave(db_->LastError());
  if (!WritePending() || !writer_->commit.Run()) {
    const std::string why = db_->LastError();
    writer_->rollback.Run();
    return FailSave(why);
  }
  pending_.clear();
  pendingDeleteAll_ = false;
  ++commits_;
  DurableStorage::Changed();
  return true;
}

// Overlays pending changes on the stored rows, so the list agrees with Lookup. The map also puts
// the result in name order.
std::vector<PreferenceEntry> SqlitePreferenceStore::Entries() const {
  std::map<std::string, PreferenceEntry> merged;
  if (reader_ && !pendingDeleteAll_) {
    SqliteStatement& list = reader_->list;
    while (list.Step() == SQLITE_ROW) {
      const std::string name = list.ColumnText(0);
      merged.emplace(name, RowEntry(list, name, 1));
    }
    // Rewinds the query, so the next call starts at the first row again.
    list.Reset();
  }
  for (const auto& [name, entry] : pending_) {
    if (entry) merged[name] = *entry;
    else merged.erase(name);
  }
  std::vector<PreferenceEntry> entries;
  entries.reserve(merged.size());
  for (auto& [name, entry] : merged) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace platform
