#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// One named entry of the preference store, as stored.
struct PreferenceEntry {
  /// The entry's name.
  std::string name;
  /// True for an integer entry, false for a string entry.
  bool isInt = false;
  /// The value of a string entry.
  std::string text;
  /// The value of an integer entry.
  int64_t number = 0;
};

}  // namespace platform
