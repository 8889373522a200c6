#include "framework/notifications/ReengagementNotification.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

#include "engine/core/Log.h"
#include "framework/user/SerialTimeSpan.h"

namespace Orvane {
namespace {
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int ParseCount(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string StringMember(const nlohmann::json& json, const char* name) {
  auto it = json.find(name);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::optional<platform::TimeSpan> ReengagementNotification::ParseDuration(const std::string& text) {
  static const std::regex form(R"(^\s*(-)?(?:(\d+)\.)?(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.(\d{1,7}))?)?\s*$)");
  static const std::regex days(R"(^\s*(-)?(\d{1,8})\s*$)");
  std::smatch m;
  if (std::regex_match(text, m, days)) {
    const double d = std::stod(m[2].str());
    return platform::TimeSpan((m[1].matched ? -1 : 1) * d * 86400.0);
  }
  if (!std::regex_match(text, m, form)) return std::nullopt;
  const int h = std::stoi(m[3].str()), mi = std::stoi(m[4].str());
  const int s = m[5].matched ? std::stoi(m[5].str()) : 0;
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  double seconds = (m[2].matched ? std::stod(m[2].str()) * 86400.0 : 0) + h * 3600.0 + mi * 60.0 + s;
  if (m[6].matched) seconds += std::stod("0." + m[6].str());
  return platform::TimeSpan(m[1].matched ? -seconds : seconds);
}

bool ReengagementNotification::Validate() {
  if (isValidated) return isValid;
  isValidated = true;
  isValid = false;
  body = Trim(body);
  if (body.empty()) return false;
  if (!delay.empty()) {
    SerialTimeSpan parsed;
    if (!SerialTimeSpan::TryParse(delay, parsed) || parsed.ToTotalSeconds() < 0) {
      engine::Log::Warning("Fail to parse delay for " + delay);
      return false;
    }
    _delay = parsed.ToTimeSpan();
  }
  if (time.empty()) {
    _type = NotificationType::Delayed;
  } else if (auto parsed = ParseDuration(time)) {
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
  if (!SerialTimeSpan::TryParse(Trim(lower.substr(0, x)), interval) || interval.ToTotalSeconds() <= 0) {
    engine::Log::Warning("Fail to parse repeat interval for " + repeat);
    return false;
  }
  _repeatInterval = interval.ToTimeSpan();
  if (x == std::string::npos) {
    _repeatCount = MaxRepeatCount;
    engine::Log::Warning("Repeat Count " + std::to_string(MaxRepeatCount) + "(MaxRepeatCount) is not recomended");
    return true;
  }
  const int count = ParseCount(Trim(lower.substr(x + 1)));
  if (count < 1) {
    engine::Log::Warning("The repeat count[" + std::to_string(count) + "] is invalid");
    return false;
  }
  _repeatCount = count;
  return true;
}

platform::LocalDateTime ReengagementNotification::Schedule(const platform::LocalDateTime& now) const {
  switch (_type) {
    case NotificationType::Delayed:
      return now + _delay;
    case NotificationType::Timed: {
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
  if (badge != json.end() && badge->is_number_integer()) n.badge = badge->get<int>();
  n.delay = StringMember(json, "delay");
  n.time = StringMember(json, "time");
  n.repeat = StringMember(json, "repeat");
}

void to_json(nlohmann::json& json, const ReengagementNotification& n) {
  json = {{"title", n.title}, {"body", n.body}, {"badge", n.badge},
          {"delay", n.delay}, {"time", n.time},  {"repeat", n.repeat}};
}

}  // namespace Orvane
