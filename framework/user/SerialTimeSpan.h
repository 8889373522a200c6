#pragma once

#include <cstddef>
#include <string>

#include "framework/user/TimeUnit.h"
#include "platform/Clock.h"

namespace Orvane {

class SettingsReader;

/// A duration kept as an amount in a unit, so that settings read as people
/// write them ("3 days", "1.5h"). Comparison and equality go by the duration.
class SerialTimeSpan {
 public:
  static constexpr int DaysInYear = 365;
  static constexpr int DaysInWeek = 7;
  /// The regular expression of the leading number in Parse.
  static constexpr const char* NumRegex = "^[-.0-9]+";

  /// (Seconds, 0).
  static SerialTimeSpan Zero() { return SerialTimeSpan(TimeUnit::Seconds, 0); }
  /// (Days, 365).
  static SerialTimeSpan OneYear() { return SerialTimeSpan(TimeUnit::Days, DaysInYear); }

  /// Zero.
  SerialTimeSpan() = default;
  /// An amount in a unit.
  SerialTimeSpan(TimeUnit unit, float value) : unit_(unit), value_(value) {}
  /// A duration, in seconds.
  explicit SerialTimeSpan(platform::TimeSpan span);

  static SerialTimeSpan CreateFromTotalWeeks(float v) { return {TimeUnit::Weeks, v}; }
  static SerialTimeSpan CreateFromTotalDays(float v) { return {TimeUnit::Days, v}; }
  static SerialTimeSpan CreateFromTotalHours(float v) { return {TimeUnit::Hours, v}; }
  static SerialTimeSpan CreateFromTotalMinutes(float v) { return {TimeUnit::Minutes, v}; }
  static SerialTimeSpan CreateFromTotalSeconds(float v) { return {TimeUnit::Seconds, v}; }
  static SerialTimeSpan CreateFromTotalMilliseconds(float v) { return {TimeUnit::Milliseconds, v}; }

  /// The unit.
  TimeUnit Unit() const { return unit_; }
  /// The amount.
  float Value() const { return value_; }

  /// The duration, rounded to whole milliseconds.
  platform::TimeSpan ToTimeSpan() const;
  /// The duration in seconds.
  float ToTotalSeconds() const;
  /// The duration in the unit (0 for a unit outside the list).
  float ToTimeUnit(TimeUnit unit) const;
  /// The same duration in the unit.
  SerialTimeSpan ConvertTo(TimeUnit unit) const;
  /// The same duration in seconds.
  SerialTimeSpan ConvertToSeconds() const;
  /// The same duration in the largest unit that reads well.
  SerialTimeSpan ConvertToProperTimeUnit() const;

  /// -1, 0 or 1 against another; a null other counts as smaller (1).
  int CompareTo(const SerialTimeSpan* other) const;
  /// -1, 0 or 1 against a duration.
  int CompareTo(platform::TimeSpan other) const;
  bool operator==(const SerialTimeSpan& other) const { return ToTimeSpan() == other.ToTimeSpan(); }
  auto operator<=>(const SerialTimeSpan& other) const { return ToTimeSpan() <=> other.ToTimeSpan(); }
  /// The duration's hash.
  size_t GetHashCode() const;
  /// The rounded amount with group separators and the unit's name: "3Days".
  std::string ToString() const;

  /// Reads "<number> <unit>" ("1.5 hours", "2w"); throws std::invalid_argument
  /// without a leading number or with an unknown unit. A zero amount needs no unit.
  static SerialTimeSpan Parse(const std::string& text);
  /// Parse; false with Zero on any error.
  static bool TryParse(const std::string& text, SerialTimeSpan& result);

  /// Reads "unit" and "value" from a configuration asset.
  void ReadSettings(SettingsReader& reader);

 private:
  static double SecondsPer(TimeUnit unit);
  TimeUnit unit_ = TimeUnit::Seconds;
  float value_ = 0;
};

}  // namespace Orvane
