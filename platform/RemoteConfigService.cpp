#include "platform/RemoteConfigService.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/HttpRemoteConfig.h"

namespace platform {
namespace {
std::atomic<RemoteConfigService*> gCurrent{nullptr};

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

bool RemoteConfigService::AsBool(const std::string& text) {
  std::string t = Trimmed(text);
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "true" || t == "1" || t == "yes" || t == "on";
}

long long RemoteConfigService::AsLong(const std::string& text) {
  const std::string t = Trimmed(text);
  long long value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // from_chars stops at the first character it cannot use: "3.0" yields 3 with ".0" left over, so
  // the end check sends it on to the double path.
  if (ec == std::errc() && end == t.data() + t.size()) return value;
  // A whole number written as a double ("3.0", "1e3") still counts.
  const double d = AsDouble(t);
  // The bound lies just under 2^63, about 9.223e18, so the cast cannot overflow. "2.5", "1e30" and
  // "nan" all end as 0.
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18) return static_cast<long long>(d);
  return 0;
}

double RemoteConfigService::AsDouble(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return 0;
  char* end = nullptr;
  const double value = std::strtod(t.c_str(), &end);
  // "nan" and "inf" read as numbers, but no setting can use them.
  return end == t.c_str() + t.size() && std::isfinite(value) ? value : 0;
}

// A double beyond the float range has no float to narrow to (the cast is
// undefined behaviour); it is held at the range's end.
float RemoteConfigService::AsFloat(const std::string& text) {
  return static_cast<float>(std::clamp<double>(AsDouble(text), -FLT_MAX, FLT_MAX));
}

RemoteConfigService& RemoteConfigService::Current() {
  static HttpRemoteConfig desktop;
  RemoteConfigService* installed = gCurrent.load();
  return installed ? *installed : desktop;
}

void RemoteConfigService::SetCurrent(RemoteConfigService* service) { gCurrent = service; }

}  // namespace platform
