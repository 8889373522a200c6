#pragma once

#include <string>
#include <vector>

#include "platform/PreferenceEntry.h"

namespace platform {

/// The device's persistent preference store: a flat set of named strings and
/// integers. Changes are kept until Save() commits them to permanent storage.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  /// The string stored under the name, or the default when there is none (or it is an integer).
  virtual std::string GetString(const std::string& name, const std::string& defaultValue = "") const = 0;
  /// Stores a string under the name, replacing any earlier entry.
  virtual void SetString(const std::string& name, const std::string& value) = 0;
  /// The integer stored under the name, or the default when there is none (or it is a string).
  virtual int GetInt(const std::string& name, int defaultValue = 0) const = 0;
  /// Stores an integer under the name, replacing any earlier entry.
  virtual void SetInt(const std::string& name, int value) = 0;
  /// True when an entry of that name exists.
  virtual bool HasKey(const std::string& name) const = 0;
  /// Deletes the entry of that name, if any.
  virtual void DeleteKey(const std::string& name) = 0;
  /// Deletes every entry.
  virtual void DeleteAll() = 0;
  /// Commits every change so far to permanent storage; false when that failed.
  virtual bool Save() = 0;
  /// Every entry, sorted by name.
  virtual std::vector<PreferenceEntry> Entries() const = 0;

  /// The store in use. When none was installed, the desktop store in the
  /// data directory is opened (Preferences::OpenDefault).
  static PreferenceStore& Current();
  /// Installs a store (null uninstalls). The caller keeps it alive.
  static void SetCurrent(PreferenceStore* store);
  /// True when a store is installed.
  static bool HasCurrent();
};

}  // namespace platform
