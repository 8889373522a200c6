#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Orvane {

/// The "data" commands of the app: show and reset the stored data. Both work
/// on the current preference store (open it first) and the default object
/// storage of the data directory. Secrets are never printed.
class DataCommands {
 public:
  /// A summary the app adds to the deciphered output, under its own name.
  struct Section {
    std::string name;
    /// One JSON value, as text.
    std::string json;
  };

  /// Prints one JSON object {"prefs":{...},"files":{...}}. Deciphered:
  /// enciphered entries under their clear names, records parsed as JSON,
  /// plain entries as they are, every object file deciphered and parsed.
  /// Raw: every entry and file exactly as stored. Returns the exit status.
  static int RunDataShow(bool raw, std::ostream& out);
  /// As above, with the app's own summaries after "files" (deciphered only).
  static int RunDataShow(bool raw, std::ostream& out, const std::vector<Section>& sections);
  /// Deletes every preference entry and every object file. Without `yes`
  /// prints the reason to err and returns 2 (bad arguments).
  static int RunDataReset(bool yes, std::ostream& out, std::ostream& err);
};

}  // namespace Orvane
