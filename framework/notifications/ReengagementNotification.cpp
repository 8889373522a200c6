/*
 * Turns the text fields of a notification record into a moment to fire and a repeat rule. The JSON
 * functions move only the raw texts and the badge; Validate parses the texts into the typed
 * fields, and Schedule reads those, so Validate must succeed first. Its answer is remembered, so a
 * text changed after the first call is not parsed again. Parsing failures are logged and make the
 * record invalid instead of throwing.
 */
#include "framework/notifications/ReengagementNotification.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "framework/user/SerialTimeSpan.h"

namespace Orvane {
namespace {
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of blanks only ends here; substr would throw if given npos as its start.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int ParseCount(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Zero stands for every failure: empty text, trailing characters as in "3a", a leading plus or
  // an overflow. Callers must therefore treat 0 as invalid.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool InSpan(double seconds, double least) {
  // Both limits are inclusive, and NaN and infinity are refused before the comparison.
  return std::isfinite(seconds) && seconds >= least && seconds <= ReengagementNotification::MaxSpanSeconds;
}

std::string StringMember(const nlohmann::json& json, const char* name) {
  auto it = json.find(name);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

namespace {
// The length limit keeps the later stoi and stod calls within range, and the digit test shuts out
// signs, blanks and empty text, on which they could throw.
bool Digits(const std::string& s, size_t most) {
  return !s.empty() && s.size() <= most &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::vector<std::string> Split(const std::string& s, char at) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end to add the last part. Empty text thus gives one empty part, so
  // parts[0] always exists.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == at) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}
}  // namespace

std::optional<platform::TimeSpan> ReengagementNotification::ParseDuration(const std::string& text) {
  std::string t = Trim(text);
  const double sign = !t.empty() && t[0] == '-' ? -1.0 : 1.0;
  if (sign < 0) t.erase(0, 1);
  // A bare number means days: "2" gives 172800 seconds.
  if (Digits(t, 8)) return platform::TimeSpan(sign * std::stod(t) * 86400.0);
  double seconds = 0;
  const auto colon = t.find(':');
  const auto dot = t.find('.');
  if (colon == std::string::npos) return std::nullopt;
  // Only a dot before the first colon separates days; a later one starts the fraction of a second.
  // "1.02:30" is 86400 + 9000 = 95400 seconds, and "0:00:01.5" is 1.5.
  if (dot != std::string::npos && dot < colon) {
    if (!Digits(t.substr(0, dot), 8)) return std::nullopt;
    seconds = std::stod(t.substr(0, dot)) * 86400.0;
    t.erase(0, dot + 1);
  }
  const std::vector<std::string> parts = Split(t, ':');
  if (parts.size() < 2 || parts.size() > 3 || !Digits(parts[0], 2) || !Digits(parts[1], 2)) return std::nullopt;
  const int h = std::stoi(parts[0]), m = std::stoi(parts[1]);
  int sec = 0;
  double fraction = 0;
  if (parts.size() == 3) {
    const std::vector<std::string> secs = Split(parts[2], '.');
    if (secs.size() > 2 || !Digits(secs[0], 2) || (secs.size() == 2 && !Digits(secs[1], 7))) return std::nullopt;
    sec = std::stoi(secs[0]);
    if (secs.size() == 2) fraction = std::stod("0." + secs[1]);
  }
  // Two digits allow up to 99, so the clock ranges are checked here; a full day has to be written
  // in the day part, as "24:00" is refused.
  if (h > 23 || m > 59 || sec > 59) return std::nullopt;
  seconds += h * 3600.0 + m * 60.0 + sec + fraction;
  return platform::TimeSpan(sign * seconds);
}

bool ReengagementNotification::Validate() {
  if (isValidated) return isValid;
  // Recorded before any parsing, so a failed record is also parsed, and warned about, only once.
  isValidated = true;
  isValid = false;
  body = Trim(body);
  if (body.empty()) return false;
  if (!delay.empty()) {
    SerialTimeSpan parsed;
    // A lower limit of 0 refuses a negative delay, whereas the time below may be negative.
    if (!SerialTimeSpan::TryParse(delay, parsed) || !InSpan(parsed.ToTotalSeconds(), 0)) {
      engine::Log::Warning("Fail to parse delay for " + delay);
      return false;
    }
    _delay = parsed.ToTimeSpan();
  }
  if (time.empty()) {
    _type = NotificationType::Delayed;
  } else if (auto parsed = ParseDuration(time); parsed && InSpan(parsed->count(), -MaxSpanSeconds)) {
    _time = *parsed;
    _type = NotificationType::Timed;
  } else {
    engine::Log::Warning("Fail to parse time for " + time);
    return false;
  }
  isValid = ValidateRepeat();
  return isValid;
}

bool ReengagementNotification::ValidateRepeat() {
  if (repeat.empty()) {
    _repeatCount = 1;
    return true;
  }
  std::string lower = repeat;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto x = lower.find('x');
  SerialTimeSpan interval;
  // With no "x", substr takes the whole text as the interval. Zero needs its own test because
  // InSpan with a lower limit of 0 accepts it.
  if (!SerialTimeSpan::TryParse(Trim(lower.substr(0, x)), interval) || interval.ToTotalSeconds() <= 0 ||
      !InSpan(interval.ToTotalSeconds(), 0)) {
    engine::Log::Warning("Fail to parse repeat interval for " + repeat);
    return false;
  }
  _repeatInterval = interval.ToTimeSpan();
  if (x == std::string::npos) {
    // An interval without a count repeats as often as is allowed.
    _repeatCount = MaxRepeatCount;
    engine::Log::Warning("Repeat Count " + std::to_string(MaxRepeatCount) + "(MaxRepeatCount) is not recomended");
    return true;
  }
  const int count = ParseCount(Trim(lower.substr(x + 1)));
  if (count < 1) {
    engine::Log::Warning("The repeat count[" + std::to_string(count) + "] is invalid");
    return false;
  }
  if (count > MaxRepeatCount) {
    engine::Log::Warning("The repeat count[" + std::to_string(count) + "] is more than " +
                         std::to_string(MaxRepeatCount) + "(MaxRepeatCount); " + std::to_string(MaxRepeatCount) +
                         " are scheduled");
  }
  // Too large a count is cut to the limit and the record stays valid, unlike a count below 1.
  _repeatCount = std::min(count, MaxRepeatCount);
  return true;
}

platform::LocalDateTime ReengagementNotification::Schedule(const platform::LocalDateTime& now) const {
  switch (_type) {
    case NotificationType::Delayed:
      return now + _delay;
    case NotificationType::Timed: {
      // The delay only chooses the day; the hour comes from _time. At 10:00 with no delay, a time
      // of 09:00 has passed today and moves to tomorrow, while a moment equal to now is kept.
      platform::LocalDateTime at = (now + _delay).Date() + _time;
      if (at < now) at = at + std::chrono::hours(24);
      return at;
    }
    case NotificationType::Undefined:
      break;
  }
  return platform::LocalDateTime::MinValue();
}

void from_json(const nlohmann::json& json, ReengagementNotification& n) {
  n.title = StringMember(json, "title");
  n.body = StringMember(json, "body");
  auto badge = json.find("badge");
  // The range is checked on the JSON number because get<int> would narrow it silently. A badge of
  // 3000000000 leaves the field as it was, while a missing text member becomes empty.
  if (badge != json.end() && badge->is_number_integer() && *badge >= INT_MIN && *badge <= INT_MAX) {
    n.badge = badge->get<int>();
  }
  n.delay = StringMember(json, "delay");
  n.time = StringMember(json, "time");
  n.repeat = StringMember(json, "repeat");
}

void to_json(nlohmann::json& json, const ReengagementNotification& n) {
  json = {{"title", n.title}, {"body", n.body}, {"badge", n.badge},
          {"delay", n.delay}, {"time", n.time},  {"repeat", n.repeat}};
}

}  // namespace Orvane
