#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/PosixFileSystem.h"
#include "platform/SqliteStatement.h"

namespace platform {

void SqliteDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

SqliteDatabase::SqliteDatabase(const std::string& path, Mode mode) {
  if (mode == Mode::Copy) {
    OpenCopy(path);
    return;
  }
  sqlite3* raw = nullptr;
  const int access = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &raw, access | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    db_.reset(raw);
    sqlite3_busy_timeout(raw, BusyTimeoutMs);
    return;
  }
  openError_ = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
  sqlite3_close(raw);
}

void SqliteDatabase::OpenCopy(const std::string& path) {
  const FileRead read = PosixFileSystem().Read(path, MaxCopyBytes);
  if (!read.Ok()) {
    openError_ = "the file " + read.Problem();
    return;
  }
  sqlite3* raw = nullptr;
  if (sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    openError_ = raw ? sqlite3_errmsg(raw) : "out of memory";
    sqlite3_close(raw);
    return;
  }
  db_.reset(raw);
  const auto size = static_cast<sqlite3_int64>(read.bytes.size());
  auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(read.bytes.empty() ? 1 : read.bytes.size()));
  if (!bytes) {
    openError_ = "out of memory";
    db_.reset();
    return;
  }
  std::copy(read.bytes.begin(), read.bytes.end(), bytes);
  // SQLite owns the copy from here and frees it with the connection, also when this fails.
  const int rc = sqlite3_deserialize(raw, "main", bytes, size, size,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
  if (rc != SQLITE_OK) {
    openError_ = sqlite3_errmsg(raw);
    db_.reset();
  }
}

bool SqliteDatabase::IsReadOnly() const { return !db_ || sqlite3_db_readonly(db_.get(), "main") != 0; }

int SqliteDatabase::Exec(const char* sql) {
  return db_ ? sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

bool SqliteDatabase::IsBusyCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SqliteDatabase::Health SqliteDatabase::QuickCheck() {
  SqliteStatement check(db_.get(), "PRAGMA quick_check");
  if (!check.IsValid()) return IsBusyCode(check.PrepareCode()) ? Health::Busy : Health::Damaged;
  const int rc = check.Step();
  if (IsBusyCode(rc)) return Health::Busy;
  return rc == SQLITE_ROW && check.ColumnText(0) == "ok" ? Health::Ok : Health::Damaged;
}

bool SqliteDatabase::HasTable(const std::string& name) {
  SqliteStatement find(db_.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!find.IsValid()) return false;
  find.Bind(1, name);
  return find.Step() == SQLITE_ROW;
}

std::string SqliteDatabase::LastError() const { return db_ ? sqlite3_errmsg(db_.get()) : openError_; }

}  // namespace platform
