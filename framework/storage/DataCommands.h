#pragma once

#include <ostream>

namespace Orvane {

/// The "data" commands of the app: show and reset the stored data. Both work
/// on the current preference store (open it first) and the default object
/// storage of the data directory. Secrets are never printed.
class DataCommands {
 public:
  /// Prints one JSON object {"prefs":{...},"files":{...},"collection":{...}}. Deciphered:
  /// enciphered entries under their clear names, records parsed as JSON,
  /// plain entries as they are, every object file deciphered and parsed.
  /// Raw: every entry and file exactly as stored. Deciphered output also
  /// sums up the collection: unlocked achievements, owned and worn skins.
  /// Returns the exit status.
  static int RunDataShow(bool raw, std::ostream& out);
  /// Deletes every preference entry and every object file. Without `yes`
  /// prints the reason to err and returns 2 (bad arguments).
  static int RunDataReset(bool yes, std::ostream& out, std::ostream& err);
};

}  // namespace Orvane
