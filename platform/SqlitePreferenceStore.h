#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/SqliteDatabase.h"

namespace platform {

/// The desktop preference store: one SQLite database file. Changes wait in
/// memory until Save() writes them in one short transaction, so no lock is
/// held between saves, a crash loses at most the changes since the last Save,
/// and the file is never torn. A file that is not a readable database is kept
/// aside and the store starts empty; a file another process keeps busy is left
/// alone. A store that cannot be written keeps its changes in memory, and
/// every failed Save returns false and is reported to StorageHealth.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// How the file is used.
  enum class Access {
    ReadWrite,  ///< the game's store: created when absent, damaged files kept aside
    ReadOnly,   ///< inspection: nothing on disk is created, moved or written
  };
  /// What the file was found to be when the store opened.
  /// (Missing also covers an empty file seen read-only: a game may be creating it.)
  enum class FileState { Ok, Missing, Damaged, Busy, Unreadable };

  /// Opens (and for ReadWrite creates) the database at the path.
  explicit SqlitePreferenceStore(std::string path, Access access = Access::ReadWrite);
  /// Saves what is pending.
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  std::string GetString(const std::string& name, const std::string& defaultValue = "") const override;
  void SetString(const std::string& name, const std::string& value) override;
  int GetInt(const std::string& name, int defaultValue = 0) const override;
  void SetInt(const std::string& name, int value) override;
  bool HasKey(const std::string& name) const override;
  void DeleteKey(const std::string& name) override;
  void DeleteAll() override;
  bool Save() override;
  std::vector<PreferenceEntry> Entries() const override;

  /// The database file.
  const std::string& Path() const { return path_; }
  /// True when stored entries can be read.
  bool IsOpen() const { return reader_ != nullptr; }
  /// True when Save() can write to the file.
  bool IsWritable() const { return writer_ != nullptr; }
  /// What the file was found to be at open (after a damaged file was kept aside: Ok).
  FileState State() const { return state_; }
  /// Why the store cannot be read or written; "" when it can.
  const std::string& Problem() const { return problem_; }
  /// How the open file keeps its commits ("wal", "delete"; "" when none is open).
  std::string JournalMode() const;
  /// SQLite's sync level of the connection (2 is full); -1 when none is open.
  int SyncLevel() const;
  /// Transactions committed by Save() since the store opened.
  int Commits() const { return commits_; }

 private:
  struct Reader;
  struct Writer;
  void OpenReadWrite();
  void OpenReadOnly();
  bool OpenDatabase(SqliteDatabase::Mode mode);
  bool CheckContent(bool existed, bool empty);
  void PrepareReader();
  void PrepareWriter();
  void KeepAsideAndStartEmpty();
  bool MoveOddCompanionsAside();
  bool RetryFromCopy();
  SqliteDatabase::Mode LookMode() const;
  bool KeepLog();
  void Unwritable(const std::string& problem);
  void Close();
  bool WritePending();
  bool FailSave(const std::string& reason);
  std::optional<PreferenceEntry> Lookup(const std::string& name) const;
  std::optional<PreferenceEntry> LookupStored(const std::string& name) const;

  std::string path_;
  Access access_;
  FileState state_ = FileState::Ok;
  std::string problem_;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<Reader> reader_;
  std::unique_ptr<Writer> writer_;
  // Changes since the last successful Save; nullopt marks a deletion.
  std::map<std::string, std::optional<PreferenceEntry>> pending_;
  bool pendingDeleteAll_ = false;
  bool failureLogged_ = false;
  int commits_ = 0;
};

}  // namespace platform
