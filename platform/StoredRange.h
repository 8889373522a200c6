#pragma once

#include <string>

namespace platform {

/// Range checks for numbers read back from storage. A stored value may have
/// been edited, damaged or written by a buggy build; outside its range it is
/// read as the nearest sane value (or the default), with one warning naming
/// the entry, so one bad number never spreads into overflowing arithmetic.
class StoredRange {
 public:
  /// The value held to [lo, hi]; outside it, one warning naming the entry.
  template <class T>
  static T Clamp(const std::string& entry, T value, T lo, T hi) {
    if (value < lo) return Report(entry, std::to_string(value), lo);
    if (value > hi) return Report(entry, std::to_string(value), hi);
    return value;
  }
  /// The value when it lies in [lo, hi]; otherwise the default, with one warning.
  template <class T>
  static T OrDefault(const std::string& entry, T value, T lo, T hi, T defaultValue) {
    if (value < lo || value > hi) return Report(entry, std::to_string(value), defaultValue);
    return value;
  }
  /// Logs "stored <entry> = <stored> is out of range; read as <used>" once per entry and run.
  static void Warn(const std::string& entry, const std::string& stored, const std::string& used);
  /// Forgets which entries were warned about, for tests.
  static void ResetForTests();

 private:
  template <class T>
  static T Report(const std::string& entry, const std::string& stored, T used) {
    Warn(entry, stored, std::to_string(used));
    return used;
  }
};

}  // namespace platform
