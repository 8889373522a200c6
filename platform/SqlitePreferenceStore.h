#pragma once

#include <memory>
#include <string>

#include "platform/PreferenceStore.h"
#include "platform/SqliteDatabase.h"
#include "platform/SqliteStatement.h"

namespace platform {

/// The desktop preference store: one SQLite database file. Every change runs
/// inside an open transaction that Save() commits, so a crash loses at most
/// the changes since the last Save and never tears the file. A file that is
/// not a readable database is kept aside and the store starts empty.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  /// Opens or creates the database at the path.
  explicit SqlitePreferenceStore(std::string path);
  /// Commits what is pending.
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
  /// True when the store is usable (false only when the folder cannot be written).
  bool IsOpen() const { return statements_ != nullptr; }

 private:
  struct Statements;
  bool Open();
  void KeepAsideAndReopen();
  void Close();
  void Write(const std::string& name, bool isInt, const std::string& text, int64_t number);
  const PreferenceEntry* Lookup(const std::string& name) const;

  std::string path_;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<Statements> statements_;
  mutable PreferenceEntry lookup_;
};

}  // namespace platform
