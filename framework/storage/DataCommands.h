#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
class PreferenceStore;
}

namespace Orvane {

/// The "data" commands of the app: show and reset the stored data. Secrets
/// are never printed.
class DataCommands {
 public:
  /// A summary the app adds to the deciphered output under its own name,
  /// worked out from the same read-only preferences.
  struct Section {
    std::string name;
    /// One JSON value, as text.
    std::function<std::string(const platform::PreferenceStore&)> json;
  };

  /// Prints one JSON object {"prefs":{...},"files":{...},"leftOvers":{...}}
  /// of the data folder, opening everything read-only (see DataShowSource):
  /// it never creates, moves or writes a file, so it is safe while a game
  /// plays. Deciphered: enciphered entries under their clear names, records
  /// parsed as JSON, plain entries as they are, every object file deciphered
  /// and parsed. Raw: every entry and file exactly as stored. Files kept aside
  /// and leftovers of interrupted writes show by name and size only.
  /// Deciphered output also sums up the collection: unlocked achievements,
  /// owned and worn skins. Returns
  /// the exit status: 1 (with the reason on err) when the preference file
  /// could not be read.
  static int RunDataShow(const std::string& dataDir, bool raw, std::ostream& out, std::ostream& err);
  /// As above, with the app's summaries after the rest (not in raw output).
  static int RunDataShow(const std::string& dataDir, bool raw, std::ostream& out, std::ostream& err,
                         const std::vector<Section>& sections);
  /// Deletes every preference entry and every object file of the current
  /// store and default object storage (the caller owns the data folder).
  /// Without `yes` prints the reason to err and returns 2 (bad arguments).
  static int RunDataReset(bool yes, std::ostream& out, std::ostream& err);
};

}  // namespace Orvane
