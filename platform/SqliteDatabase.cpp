#include "platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/PosixFileSystem.h"
#include "platform/SqliteStatement.h"

namespace platform {
namespace {

// Bytes 18 and 19 of a database file: the format SQLite writes and reads
// with, 1 for a rollback journal, 2 for a write-ahead log.
constexpr size_t kWriteVersion = 18, kReadVersion = 19;
constexpr char kLogFormat = 2, kJournalFormat = 1;
// The log's header: magic, format, page size, checkpoint count and salts.
constexpr size_t kLogHeader = 32;
// A game checkpointing and restarting its log while we copy: a few tries.
constexpr int kCopyTries = 5;

bool IsLogFormat(const std::string& bytes) {
  return bytes.size() > kReadVersion && bytes[kWriteVersion] == kLogFormat && bytes[kReadVersion] == kLogFormat;
}

// A private folder of our own outside the data folder, gone with this.
struct ScratchFolder {
  std::string path;
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chompcity-look-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The log's header as it stands; empty when there is no log to speak of.
std::string LogHeader(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  std::string header(kLogHeader, '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  return in.gcount() == static_cast<std::streamsize>(kLogHeader) ? header : std::string();
}

// The database with what its log holds folded in, as one rollback-format
// image. SQLite does the folding on copies in a scratch folder: its own
// recovery takes the log up to its last whole commit and nothing torn. A log
// restarted while we copied would not fit the copy of the file, so the
// header is the same before and after, or we copy again.
bool FoldLog(const std::string& path, std::string& bytes) {
  const std::string logPath = path + "-wal";
  for (int attempt = 0; attempt < kCopyTries; ++attempt) {
    const std::string before = LogHeader(logPath);
    if (before.empty()) return true;  // no log (or an empty one): the file alone is the database
    const FileRead file = PosixFileSystem().Read(path, SqliteDatabase::MaxCopyBytes);
    const FileRead log = PosixFileSystem().Read(logPath, SqliteDatabase::MaxCopyBytes);
    if (!file.Ok() || !log.Ok() || log.bytes.compare(0, kLogHeader, before) != 0 || LogHeader(logPath) != before)
      continue;
    ScratchFolder scratch;
    if (scratch.path.empty()) return false;
    const std::string copy = scratch.path + "/look.sqlite";
    if (!WriteWhole(copy, file.bytes) || !WriteWhole(copy + "-wal", log.bytes)) return false;
    sqlite3* raw = nullptr;
    bool folded = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) ==
                      SQLITE_OK &&
                  sqlite3_exec(raw, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    if (!folded) return false;
    const FileRead whole = PosixFileSystem().Read(copy, SqliteDatabase::MaxCopyBytes);
    if (!whole.Ok()) return false;
    bytes = whole.bytes;
    return true;
  }
  return false;
}

}  // namespace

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
  FileRead read = PosixFileSystem().Read(path, MaxCopyBytes);
  if (!read.Ok()) {
    openError_ = "the file " + read.Problem();
    return;
  }
  if (!FoldLog(path, read.bytes)) {
    openError_ = "its write-ahead log could not be read";
    return;
  }
  // A copy in memory has no log of its own; it reads as a journal-format file.
  if (IsLogFormat(read.bytes)) read.bytes[kWriteVersion] = read.bytes[kReadVersion] = kJournalFormat;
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

bool SqliteDatabase::InLogFormat(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kReadVersion + 1, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  return in.gcount() == static_cast<std::streamsize>(head.size()) && IsLogFormat(head);
}

bool SqliteDatabase::IsReadOnly() const { return !db_ || sqlite3_db_readonly(db_.get(), "main") != 0; }

int SqliteDatabase::Exec(const char* sql) {
  return db_ ? sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

bool SqliteDatabase::IsBusyCode(int rc) {
  // Extended codes keep the primary code in the low byte: 261 (busy recovery) & 0xff is 5,
  // SQLITE_BUSY.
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
