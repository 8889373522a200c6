#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace platform {

/// An open SQLite database file, closed when this goes away. Every handle
/// waits out another process's brief lock (a busy time-out) instead of
/// failing at once.
class SqliteDatabase {
 public:
  /// How a file is opened.
  enum class Mode {
    ReadWrite,  ///< read and write, creating the file when absent
    ReadOnly,   ///< read only; an absent file is not created
    Copy,       ///< a private read-only copy in memory of the file with its write-ahead log folded in
                ///< (up to its last whole commit), rollback journals left out: SQLite opening the file
                ///< itself would make a -shm and a -wal beside a file in log format, and refuses a
                ///< read-only open beside a leftover journal it cannot roll back
  };
  /// What the file held when it was checked.
  enum class Health {
    Ok,       ///< a readable database
    Busy,     ///< another process kept it locked past the time-out; says nothing about damage
    Damaged,  ///< not a database, or one that fails SQLite's own check
  };
  /// The largest file Copy reads into memory.
  static constexpr uint64_t MaxCopyBytes = 256u << 20;
  /// How long a statement waits for another process's lock.
  static constexpr int BusyTimeoutMs = 5000;

  /// Opens the database at the path; check IsOpen().
  explicit SqliteDatabase(const std::string& path, Mode mode = Mode::ReadWrite);
  /// True when the file could be opened.
  bool IsOpen() const { return db_ != nullptr; }
  /// True when the connection cannot write (opened read-only, or the file refuses writes).
  bool IsReadOnly() const;
  /// Runs SQL without parameters (fixed statements only); the SQLite result code.
  int Exec(const char* sql);
  /// The raw handle, for preparing statements.
  sqlite3* Handle() const { return db_.get(); }
  /// SQLite's quick integrity check, telling a busy file from a damaged one.
  Health QuickCheck();
  /// True when the database has a table of that name (a file too busy to read reads as having none).
  bool HasTable(const std::string& name);
  /// The last error message of the connection (or why it did not open).
  std::string LastError() const;
  /// True when the file at the path is a database kept with a write-ahead log.
  static bool InLogFormat(const std::string& path);
  /// True for the result codes that mean "another process holds the lock".
  static bool IsBusyCode(int rc);

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
  };
  void OpenCopy(const std::string& path);

  std::unique_ptr<sqlite3, Closer> db_;
  std::string openError_;
};

}  // namespace platform
