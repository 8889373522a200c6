#pragma once

#include <string>

namespace platform {

/// Where the game keeps its files: $XDG_DATA_HOME/chompcity, else
/// ~/.local/share/chompcity, unless the command line named another folder.
class DataDirectory {
 public:
  /// The folder in use. Naming it creates nothing: commands that only read
  /// must leave a missing folder missing; the game calls Ensure().
  static const std::string& Path();
  /// Overrides the folder (--data-dir); "" goes back to the default.
  static void SetOverride(const std::string& path);
  /// The default folder from the environment.
  static std::string DefaultPath();
  /// Creates the folder if needed; false when it cannot be made.
  static bool Ensure();
};

}  // namespace platform
