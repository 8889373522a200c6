#pragma once

#include <string>
#include <utility>
#include <vector>

/// The stored data a run starts from: the preference database, the
/// enciphered object files and the cached remote configuration, as bytes, so that a replay can start again from
/// exactly what the recorded run read. Logs, replays, analytics output, the
/// lock and leftovers are not part of it.
class DataSnapshot {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;
  /// The files of the data folder (paths relative to it), in a fixed order.
  static Files Capture(const std::string& folder);
  /// Writes the files into a (fresh) folder; false when one cannot be written.
  static bool Restore(const std::string& folder, const Files& files);
};
