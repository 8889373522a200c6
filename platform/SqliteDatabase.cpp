#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/SqliteStatement.h"

namespace platform {

void SqliteDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

SqliteDatabase::SqliteDatabase(const std::string& path) {
  sqlite3* raw = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &raw, flags, nullptr) == SQLITE_OK) db_.reset(raw);
  else sqlite3_close(raw);
}

int SqliteDatabase::Exec(const char* sql) {
  return db_ ? sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

bool SqliteDatabase::PassesQuickCheck() {
  SqliteStatement check(db_.get(), "PRAGMA quick_check");
  if (!check.IsValid() || check.Step() != SQLITE_ROW) return false;
  return check.ColumnText(0) == "ok";
}

}  // namespace platform
