/*
 * Converts an amount and a unit to and from plain durations, and to and from text. Almost
 * everything passes through ToTimeSpan, which scales the amount to seconds and rounds to whole
 * milliseconds; conversion, comparison and hashing build on that result, so two values in
 * different units agree when their durations do. Parse goes the other way, splitting text into a
 * leading number and a unit word. The printed form shows the kept amount and unit without
 * converting them.
 */
#include "framework/user/SerialTimeSpan.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "framework/core/SettingsReader.h"
#include "framework/storage/ValueText.h"

namespace Orvane {
namespace {
const char* UnitName(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Weeks: return "Weeks";
    case TimeUnit::Days: return "Days";
    case TimeUnit::Hours: return "Hours";
    case TimeUnit::Minutes: return "Minutes";
    case TimeUnit::Seconds: return "Seconds";
    case TimeUnit::Milliseconds: return "Milliseconds";
  }
  // Reached only by a number cast to the enum from outside its list; such a unit prints as
  // nothing.
  return "";
}

const std::map<std::string, TimeUnit>& UnitWords() {
  static const std::map<std::string, TimeUnit> words{
      {"w", TimeUnit::Weeks},          {"week", TimeUnit::Weeks},          {"weeks", TimeUnit::Weeks},
      {"d", TimeUnit::Days},           {"day", TimeUnit::Days},            {"days", TimeUnit::Days},
      {"h", TimeUnit::Hours},          {"hour", TimeUnit::Hours},          {"hours", TimeUnit::Hours},
      {"m", TimeUnit::Minutes},        {"min", TimeUnit::Minutes},         {"mins", TimeUnit::Minutes},
      {"minute", TimeUnit::Minutes},   {"minutes", TimeUnit::Minutes},     {"s", TimeUnit::Seconds},
      {"sec", TimeUnit::Seconds},      {"secs", TimeUnit::Seconds},        {"second", TimeUnit::Seconds},
      {"seconds", TimeUnit::Seconds},  {"ms", TimeUnit::Milliseconds},     {"msec", TimeUnit::Milliseconds},
      {"msecs", TimeUnit::Milliseconds}, {"msecond", TimeUnit::Milliseconds}, {"mseconds", TimeUnit::Milliseconds},
      {"millisec", TimeUnit::Milliseconds}, {"millisecs", TimeUnit::Milliseconds},
      {"millisecond", TimeUnit::Milliseconds}, {"milliseconds", TimeUnit::Milliseconds}};
  return words;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has no first character to start from, and substr would throw on npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void RemoveAll(std::string& text, const std::string& part) {
  // An empty part is found at every position and erases nothing, so the loop would never end.
  if (part.empty()) return;
  for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos)) text.erase(pos, part.size());
}

// Groups of three digits, as the display format of whole amounts has them.
std::string Grouped(long long whole) {
  // Negated as unsigned: the most negative amount has no positive twin.
  const unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
  const std::string digits = std::to_string(magnitude);
  std::string out = whole < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come make whole groups: 1234567 gets one with 6
    // left and one with 3 left, giving 1,234,567. The test on i keeps a comma from leading 123456.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}
}  // namespace

double SerialTimeSpan::SecondsPer(TimeUnit unit) {
  switch (unit) {
    case TimeUnit::Weeks: return 7 * 86400.0;
    case TimeUnit::Days: return 86400.0;
    case TimeUnit::Hours: return 3600.0;
    case TimeUnit::Minutes: return 60.0;
    case TimeUnit::Seconds: return 1.0;
    case TimeUnit::Milliseconds: return 0.001;
  }
  // An unlisted unit makes any finite amount a zero duration; ToTimeUnit tests for this 0 before
  // it divides.
  return 0.0;
}

// The amount is a float with about seven significant digits, so a long span loses its milliseconds
// here.
SerialTimeSpan::SerialTimeSpan(platform::TimeSpan span)
    : unit_(TimeUnit::Seconds), value_(static_cast<float>(span.count())) {}

platform::TimeSpan SerialTimeSpan::ToTimeSpan() const {
  // Rounding removes the noise of the float amount. 0.1 minutes is held as slightly more than 0.1
  // and would give 6.00000009 seconds; rounded to 6000 ms it equals 6 seconds exactly, which
  // equality and hashing rely on.
  const double ms = std::round(static_cast<double>(value_) * SecondsPer(unit_) * 1000.0);
  return platform::TimeSpan(ms / 1000.0);
}

float SerialTimeSpan::ToTotalSeconds() const { return static_cast<float>(ToTimeSpan().count()); }

float SerialTimeSpan::ToTimeUnit(TimeUnit unit) const {
  const double per = SecondsPer(unit);
  return per == 0.0 ? 0.0f : static_cast<float>(ToTimeSpan().count() / per);
}

SerialTimeSpan SerialTimeSpan::ConvertTo(TimeUnit unit) const { return {unit, ToTimeUnit(unit)}; }

SerialTimeSpan SerialTimeSpan::ConvertToSeconds() const { return {TimeUnit::Seconds, ToTotalSeconds()}; }

// Tries units from the largest down and takes the first whose limit is met; absolute values let
// negative durations pick the same unit. 10 days become about 1.43 weeks, exactly 1 day becomes 24
// hours because the day limit is strict, and 90 minutes stay minutes because 1.5 hours is not
// above 3.
SerialTimeSpan SerialTimeSpan::ConvertToProperTimeUnit() const {
  const double s = ToTimeSpan().count();
  const double d = s / 86400.0, h = s / 3600.0, m = s / 60.0;
  if (std::abs(d) >= DaysInWeek) return {TimeUnit::Weeks, static_cast<float>(d / DaysInWeek)};
  if (std::abs(d) > 1) return {TimeUnit::Days, static_cast<float>(d)};
  if (std::abs(h) > 3) return {TimeUnit::Hours, static_cast<float>(h)};
  if (std::abs(m) > 3) return {TimeUnit::Minutes, static_cast<float>(m)};
  if (std::abs(s) > 0.1) return {TimeUnit::Seconds, static_cast<float>(s)};
  // Whatever is at most 0.1 seconds ends here: 0.05 seconds become 50 milliseconds, and zero
  // becomes 0 milliseconds.
  return {TimeUnit::Milliseconds, static_cast<float>(s * 1000.0)};
}

int SerialTimeSpan::CompareTo(const SerialTimeSpan* other) const {
  return other ? CompareTo(other->ToTimeSpan()) : 1;
}

int SerialTimeSpan::CompareTo(platform::TimeSpan other) const {
  const auto mine = ToTimeSpan();
  return mine < other ? -1 : (mine > other ? 1 : 0);
}

// Hashes the same rounded seconds that operator== compares, so 60 minutes and 1 hour, both 3600,
// hash alike. Change the two together.
size_t SerialTimeSpan::GetHashCode() const { return std::hash<double>{}(ToTimeSpan().count()); }

std::string SerialTimeSpan::ToString() const {
  // The fraction is lost, halves rounding away from zero: 1.5 hours print as 2Hours. Parse does
  // not accept the group commas, so this text is for display, not for storage.
  return Grouped(std::llround(static_cast<double>(value_))) + UnitName(unit_);
}

SerialTimeSpan SerialTimeSpan::Parse(const std::string& text) {
  // The same match as NumRegex, scanned by hand: the standard library's
  // regex recurses per character and a long enough setting would overflow.
  const std::string trimmed = Trim(text);
  // When every character belongs to the number this is npos, and substr then takes the whole text.
  const size_t length = trimmed.find_first_not_of("-.0123456789");
  const std::string numberText = trimmed.substr(0, length);
  if (numberText.empty()) throw std::invalid_argument("no leading number");
  float amount = 0;
  if (!ValueText::TryParse(numberText, amount)) throw std::invalid_argument("leading number does not read");
  // Returns before the unit is looked at, so a zero amount comes back in seconds whatever unit was
  // written.
  if (amount == 0) return Zero();
  std::string unitText = text;
  // What is left after the number is the unit: "1.5 Hours" loses "1.5", is trimmed and lowered,
  // and is looked up as "hours". Dropping the dots as well lets "2 min." read as minutes.
  RemoveAll(unitText, numberText);
  RemoveAll(unitText, ".");
  unitText = Trim(unitText);
  // The parameter is unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(unitText.begin(), unitText.end(), unitText.begin(), [](unsigned char c) { return std::tolower(c); });
  const auto it = UnitWords().find(unitText);
  if (it == UnitWords().end()) throw std::invalid_argument("unknown time unit");
  return {it->second, amount};
}

bool SerialTimeSpan::TryParse(const std::string& text, SerialTimeSpan& result) {
  try {
    result = Parse(text);
    return true;
  } catch (const std::exception&) {
    // The caller's earlier value is replaced on failure too.
    result = Zero();
    return false;
  }
}

void SerialTimeSpan::ReadSettings(SettingsReader& reader) {
  int unit = static_cast<int>(unit_);
  reader.Field("unit", unit);
  // A number outside 0 to 5 leaves the unit as it was, so no unlisted unit enters here; the amount
  // is still read.
  if (unit >= 0 && unit <= static_cast<int>(TimeUnit::Milliseconds)) unit_ = static_cast<TimeUnit>(unit);
  reader.Field("value", value_);
}

}  // namespace Orvane
