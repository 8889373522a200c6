#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/SqlitePreferenceStore.h"

namespace platform {
class FileSystem;
}

namespace Orvane {

/// What "data show" reads, and the only way its sections read: the
/// preference store opened read-only and the data folder's files through
/// const calls. Showing the data while a game plays must never move, create
/// or write anything, so nothing here can.
class DataShowSource {
 public:
  /// Opens the preference store of the data folder read-only (waiting out a
  /// busy file); `raw` asks for everything exactly as stored. While it lives,
  /// that store is the current preference store and the default object
  /// storage is read-only, so a section that reads through the framework's
  /// usual helpers cannot write either.
  DataShowSource(std::string dataDir, bool raw);
  /// Puts the previous preference store back and the default storage in write mode.
  ~DataShowSource();
  DataShowSource(const DataShowSource&) = delete;
  DataShowSource& operator=(const DataShowSource&) = delete;

  /// True for --raw: sections show stored texts, deciphering nothing.
  bool Raw() const { return raw_; }
  /// The data folder.
  const std::string& DataDir() const { return dataDir_; }
  /// The preference store, read-only.
  const platform::PreferenceStore& Prefs() const { return prefs_; }
  /// What the preference file was found to be.
  platform::SqlitePreferenceStore::FileState PrefsState() const { return prefs_.State(); }
  /// Why the preference file could not be read ("" when it could).
  const std::string& PrefsProblem() const { return prefs_.Problem(); }
  /// The deciphered text of an enciphered preference entry by its clear key;
  /// nothing when it is absent or does not decipher.
  std::optional<std::string> Deciphered(const std::string& key) const;
  /// The files, read-only.
  const platform::FileSystem& Files() const;
  /// The full path of a folder inside the data folder.
  std::string Folder(const std::string& name) const;
  /// True for a name that is no live data: a file kept aside or an atomic write's leftover.
  static bool IsLeftOver(const std::string& name);

 private:
  std::string dataDir_;
  bool raw_;
  platform::SqlitePreferenceStore prefs_;
  platform::PreferenceStore* previousStore_ = nullptr;
};

}  // namespace Orvane
