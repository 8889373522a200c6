#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// One prepared SQLite statement. Values only ever reach SQL as bound
/// parameters, never spliced into the text.
class SqliteStatement {
 public:
  /// Prepares the SQL on the database; check IsValid().
  SqliteStatement(sqlite3* db, const char* sql);
  /// True when the statement compiled.
  bool IsValid() const { return stmt_ != nullptr; }
  /// The result code of preparing (SQLITE_OK when it compiled; busy when the schema was locked).
  int PrepareCode() const { return prepareCode_; }
  /// Binds a text to the 1-based parameter index.
  void Bind(int index, const std::string& value);
  /// Binds an integer to the 1-based parameter index.
  void Bind(int index, int64_t value);
  /// Runs one step; the SQLite result code (SQLITE_ROW, SQLITE_DONE, ...).
  int Step();
  /// Runs the statement to its end; true on success.
  bool Run() { return Finish() == DoneCode; }
  /// Runs the statement to its end; the final result code (SQLITE_DONE on success).
  int Finish();
  /// SQLite's code for a statement that ran to its end.
  static constexpr int DoneCode = 101;
  /// Makes the statement ready to run again and clears its bindings.
  void Reset();
  /// A text column of the current row.
  std::string ColumnText(int column) const;
  /// An integer column of the current row.
  int64_t ColumnInt(int column) const;

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* stmt) const;
  };
  std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
  int prepareCode_ = 0;
};

}  // namespace platform
