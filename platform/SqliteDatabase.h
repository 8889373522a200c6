#pragma once

#include <memory>
#include <string>

struct sqlite3;

namespace platform {

/// An open SQLite database file, closed when this goes away.
class SqliteDatabase {
 public:
  /// Opens (creating when absent) the database at the path; check IsOpen().
  explicit SqliteDatabase(const std::string& path);
  /// True when the file could be opened.
  bool IsOpen() const { return db_ != nullptr; }
  /// Runs SQL without parameters (fixed statements only); the SQLite result code.
  int Exec(const char* sql);
  /// The raw handle, for preparing statements.
  sqlite3* Handle() const { return db_.get(); }
  /// True when the file passes SQLite's own quick integrity check.
  bool PassesQuickCheck();

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace platform
