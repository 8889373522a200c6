/*
 * Converts between calendar fields, ISO text and a single count of local seconds. The constructor
 * folds the fields into that count, and the accessors split it again by flooring to whole days.
 * The time zone matters only in FromTimePoint; later arithmetic works on wall-clock readings and
 * knows nothing of daylight-saving jumps.
 */
#include "platform/LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace platform {
namespace {
using namespace std::chrono;

// Parses exactly `width` decimal digits at `pos`; false on anything else.
bool Digits(const std::string& text, size_t pos, size_t width, int& out) {
  if (pos + width > text.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}
}  // namespace

// The time parts are added as durations, so hour 24 becomes the next midnight. A day past the
// month's end rolls over too: 30 February 2023 becomes 2 March. A month outside 1 to 12 gives an
// unspecified date.
LocalDateTime::LocalDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second)
    : seconds_(local_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)).time_since_epoch() +
               hours(hour) + minutes(minute) + std::chrono::seconds(second)) {}

LocalDateTime LocalDateTime::MinValue() { return LocalDateTime(1, 1, 1); }

LocalDateTime LocalDateTime::FromTimePoint(DateTime point) {
  const std::time_t t = system_clock::to_time_t(point);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0, so May 2024 arrives as 124 and 4.
  return LocalDateTime(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday),
                       tm.tm_hour, tm.tm_min, tm.tm_sec);
}

LocalDateTime LocalDateTime::Now() { return FromTimePoint(Clock::Current().Now()); }

std::optional<LocalDateTime> LocalDateTime::Parse(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The length test comes first, which keeps the fixed indexes after it within the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
      !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  const year_month_day date{std::chrono::year(y), std::chrono::month(static_cast<unsigned>(mo)),
                            std::chrono::day(static_cast<unsigned>(d))};
  // date.ok() refuses days such as 2023-02-29, which the constructor would roll over.
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return LocalDateTime(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, s);
}

std::string LocalDateTime::ToIsoString() const {
  // Floor, not truncation, keeps the time of day positive before 1970: -1 second falls on day -1
  // with 86399 seconds left, which is 23:59:59.
  const local_days day = floor<days>(seconds_);
  const year_month_day date{day};
  const hh_mm_ss<std::chrono::seconds> time{seconds_ - day};
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

LocalDateTime LocalDateTime::Date() const { return LocalDateTime(local_seconds(floor<days>(seconds_))); }

int64_t LocalDateTime::DaysSince(const LocalDateTime& earlier) const {
  // Both sides are floored first, so 23:59 to 00:01 the next day counts as 1. The result is
  // negative when `earlier` is the later date.
  return (floor<days>(seconds_) - floor<days>(earlier.seconds_)).count();
}

TimeSpan LocalDateTime::operator-(const LocalDateTime& earlier) const { return seconds_ - earlier.seconds_; }

LocalDateTime LocalDateTime::operator+(TimeSpan span) const {
  // The cast rounds toward zero: 1.9 seconds adds 1, and -1.9 takes off 1.
  return LocalDateTime(seconds_ + std::chrono::duration_cast<std::chrono::seconds>(span));
}

int LocalDateTime::Year() const { return static_cast<int>(year_month_day{floor<days>(seconds_)}.year()); }
unsigned LocalDateTime::Month() const { return static_cast<unsigned>(year_month_day{floor<days>(seconds_)}.month()); }
unsigned LocalDateTime::Day() const { return static_cast<unsigned>(year_month_day{floor<days>(seconds_)}.day()); }

}  // namespace platform
