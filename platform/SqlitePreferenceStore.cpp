#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "platform/AsideName.h"
#include "platform/DesktopFileSystem.h"

namespace platform {

struct SqlitePreferenceStore::Statements {
  explicit Statements(sqlite3* db)
      : get(db, "SELECT kind, text, number FROM prefs WHERE name = ?1"),
        put(db, "INSERT OR REPLACE INTO prefs(name, kind, text, number) VALUES(?1, ?2, ?3, ?4)"),
        remove(db, "DELETE FROM prefs WHERE name = ?1"),
        removeAll(db, "DELETE FROM prefs"),
        list(db, "SELECT name, kind, text, number FROM prefs ORDER BY name"),
        commit(db, "COMMIT"),
        begin(db, "BEGIN") {}
  bool Valid() const {
    return get.IsValid() && put.IsValid() && remove.IsValid() && removeAll.IsValid() && list.IsValid() &&
           commit.IsValid() && begin.IsValid();
  }
  SqliteStatement get, put, remove, removeAll, list, commit, begin;
};

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "text TEXT NOT NULL DEFAULT '', number INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID";
constexpr int64_t kKindString = 0;
constexpr int64_t kKindInt = 1;
}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {
  if (!Open()) KeepAsideAndReopen();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  Save();
  Close();
}

bool SqlitePreferenceStore::Open() {
  db_ = std::make_unique<SqliteDatabase>(path_);
  if (!db_->IsOpen() || !db_->PassesQuickCheck() || db_->Exec(kSchema) != SQLITE_OK) return false;
  statements_ = std::make_unique<Statements>(db_->Handle());
  if (!statements_->Valid() || statements_->begin.Step() != SQLITE_DONE) return false;
  statements_->begin.Reset();
  return true;
}

void SqlitePreferenceStore::Close() {
  statements_.reset();
  db_.reset();
}

void SqlitePreferenceStore::KeepAsideAndReopen() {
  Close();
  const std::string aside = AsideName::For(path_);
  DesktopFileSystem files;
  const bool moved = files.Rename(path_, aside);
  files.Rename(path_ + "-journal", aside + "-journal");
  engine::Log::Error("Preference store " + path_ + " is not a readable database; " +
                     (moved ? "kept it aside as " + aside : std::string("could not move it aside")) +
                     " and started with empty preferences.");
  if (!Open()) {
    Close();
    engine::Log::Error("Preference store " + path_ + " cannot be opened; preferences will not be kept.");
  }
}

void SqlitePreferenceStore::Write(const std::string& name, bool isInt, const std::string& text, int64_t number) {
  if (!statements_) throw std::runtime_error("preference store is not open");
  SqliteStatement& put = statements_->put;
  put.Bind(1, name);
  put.Bind(2, isInt ? kKindInt : kKindString);
  put.Bind(3, text);
  put.Bind(4, number);
  if (!put.Run()) throw std::runtime_error("preference store did not accept the entry");
}

const PreferenceEntry* SqlitePreferenceStore::Lookup(const std::string& name) const {
  if (!statements_) return nullptr;
  SqliteStatement& get = statements_->get;
  get.Bind(1, name);
  const bool found = get.Step() == SQLITE_ROW;
  if (found) {
    lookup_ = PreferenceEntry{name, get.ColumnInt(0) == kKindInt, get.ColumnText(1), get.ColumnInt(2)};
  }
  get.Reset();
  return found ? &lookup_ : nullptr;
}

std::string SqlitePreferenceStore::GetString(const std::string& name, const std::string& defaultValue) const {
  const PreferenceEntry* entry = Lookup(name);
  return entry && !entry->isInt ? entry->text : defaultValue;
}

void SqlitePreferenceStore::SetString(const std::string& name, const std::string& value) {
  Write(name, false, value, 0);
}

int SqlitePreferenceStore::GetInt(const std::string& name, int defaultValue) const {
  const PreferenceEntry* entry = Lookup(name);
  return entry && entry->isInt ? static_cast<int>(entry->number) : defaultValue;
}

void SqlitePreferenceStore::SetInt(const std::string& name, int value) { Write(name, true, "", value); }

bool SqlitePreferenceStore::HasKey(const std::string& name) const { return Lookup(name) != nullptr; }

void SqlitePreferenceStore::DeleteKey(const std::string& name) {
  if (!statements_) return;
  statements_->remove.Bind(1, name);
  statements_->remove.Run();
}

void SqlitePreferenceStore::DeleteAll() {
  if (statements_) statements_->removeAll.Run();
}

bool SqlitePreferenceStore::Save() {
  if (!statements_) return false;
  const bool committed = statements_->commit.Run();
  if (!committed) engine::Log::Error("Preference store " + path_ + " could not commit its changes.");
  statements_->begin.Run();
  return committed;
}

std::vector<PreferenceEntry> SqlitePreferenceStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  if (!statements_) return entries;
  SqliteStatement& list = statements_->list;
  while (list.Step() == SQLITE_ROW) {
    entries.push_back({list.ColumnText(0), list.ColumnInt(1) == kKindInt, list.ColumnText(2), list.ColumnInt(3)});
  }
  list.Reset();
  return entries;
}

}  // namespace platform
