/*
 * Decides by scheme and characters whether an address is acceptable, and gives out the opener in
 * use: the installed one, or the backend's default while none is set.
 */
#include "platform/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/Backend.h"

namespace platform {
namespace {
UrlOpener* gCurrent = nullptr;
constexpr std::array<const char*, 5> kSchemes = {"http", "https", "mailto", "market", "itms-apps"};
}  // namespace

bool UrlOpener::IsAllowedScheme(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::none_of(kSchemes.begin(), kSchemes.end(), [&](const char* s) { return scheme == s; })) return false;
  // Nothing after the scheme, or control characters anywhere, is never a real address.
  if (colon + 1 == url.size()) return false;
  // Taken as unsigned, bytes from 0x80 up, as in UTF-8, pass; as negative chars they would count
  // as below 0x20.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

UrlOpener& UrlOpener::Current() {
  return gCurrent ? *gCurrent : Backend::DefaultUrlOpener();
}

void UrlOpener::SetCurrent(UrlOpener* opener) { gCurrent = opener; }

}  // namespace platform
