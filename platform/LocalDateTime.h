#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace platform {

/// A wall-clock date and time of the device's time zone, to the second. It
/// reaches back to year 1, which a system time point cannot, because stored
/// records start from that "never" date.
class LocalDateTime {
 public:
  /// Midnight of 1 January of year 1: the date of a record that was never set.
  static LocalDateTime MinValue();
  /// The device's local time of a point on the clock.
  static LocalDateTime FromTimePoint(DateTime point);
  /// The local date and time now, read from Clock::Current().
  static LocalDateTime Now();
  /// Reads the ISO 8601 form written by ToIsoString ("2024-05-01T13:45:12");
  /// nothing for any other text.
  static std::optional<LocalDateTime> Parse(const std::string& text);

  LocalDateTime() = default;
  /// Builds a date from its parts; out-of-range parts are not checked.
  LocalDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);

  /// The invariant text form, "yyyy-MM-ddTHH:mm:ss".
  std::string ToIsoString() const;
  /// The same day at midnight.
  LocalDateTime Date() const;
  /// Whole days from the calendar date of `earlier` to this one's.
  int64_t DaysSince(const LocalDateTime& earlier) const;
  /// The wall-clock time from `earlier` to this one.
  TimeSpan operator-(const LocalDateTime& earlier) const;
  /// This wall-clock time moved on by a span (whole seconds; the rest is dropped).
  LocalDateTime operator+(TimeSpan span) const;

  int Year() const;
  unsigned Month() const;
  unsigned Day() const;

  auto operator<=>(const LocalDateTime&) const = default;

 private:
  explicit LocalDateTime(std::chrono::local_seconds seconds) : seconds_(seconds) {}
  std::chrono::local_seconds seconds_{std::chrono::sys_days(std::chrono::year(1) / 1 / 1).time_since_epoch()};
};

}  // namespace platform
