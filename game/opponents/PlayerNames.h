#pragma once

#include <string>
#include <vector>

/// The nicknames the bots wear: a fixed table of player-like names from
/// which a match draws distinct entries.
class PlayerNames {
 public:
  /// Number of entries in the table.
  static constexpr int NameCount = 694;

  /// The whole table, in order.
  static const std::vector<std::string>& nameList();
  /// num names from num different entries, in the order drawn. More than the
  /// table holds is clamped to the table size (with a warning), since no new
  /// entry could be drawn.
  static std::vector<std::string> GetRandomNames(int num);
};
