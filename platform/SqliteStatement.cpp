/*
 * Wraps one compiled statement through its cycle of bind, step, read columns and reset. Columns
 * are valid only while Step has just returned SQLITE_ROW, whereas Finish discards rows and resets
 * by itself, so parameters must be bound again before each run.
 */
#include "platform/SqliteStatement.h"

#include <sqlite3.h>

namespace platform {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  prepareCode_ = db ? sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) : SQLITE_MISUSE;
  if (prepareCode_ == SQLITE_OK) stmt_.reset(raw);
  else sqlite3_finalize(raw);
}

void SqliteStatement::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
  // step.
  sqlite3_bind_text(stmt_.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_.get(), index, value); }

int SqliteStatement::Step() { return stmt_ ? sqlite3_step(stmt_.get()) : SQLITE_MISUSE; }

// The header spells the code as a number to avoid including sqlite3.h; this keeps the two equal.
static_assert(SqliteStatement::DoneCode == SQLITE_DONE);

int SqliteStatement::Finish() {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = Step();
  Reset();
  return rc;
}

void SqliteStatement::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
}

std::string SqliteStatement::ColumnText(int column) const {
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // length.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_.get(), column))) : std::string();
}

int64_t SqliteStatement::ColumnInt(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

}  // namespace platform
