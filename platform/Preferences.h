#pragma once

#include <string>

namespace platform {

/// Opens and closes the app's preference store in the data directory. The
/// app calls OpenDefault() once the data directory is settled (after
/// --data-dir) and before anything reads a preference, and Close() when it
/// shuts down.
class Preferences {
 public:
  /// The database file name inside the data directory.
  static constexpr const char* FileName = "prefs.sqlite";
  /// Opens <data directory>/prefs.sqlite and installs it as the current store.
  /// A damaged file is kept aside with an error logged; the store then starts
  /// empty. Calling it again while open does nothing.
  static void OpenDefault();
  /// Commits pending changes and closes the store opened by OpenDefault.
  static void Close();
  /// True while the store opened by OpenDefault is open.
  static bool IsOpen();
  /// Full path of the database file in the current data directory.
  static std::string DefaultPath();
};

}  // namespace platform
