/*
 * Picks the HTTP client in use, the installed one or the backend's default, and percent-encodes
 * query values.
 */
#include "platform/HttpClient.h"

#include <atomic>
#include <cctype>

#include "platform/Backend.h"

namespace platform {
namespace {
std::atomic<HttpClient*> gCurrent{nullptr};
}

std::string HttpClient::EscapeQueryComponent(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Unsigned bytes keep the isalnum call valid and both table indexes within 0..15; a space (0x20)
  // becomes "%20".
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

HttpClient& HttpClient::Current() {
  // Loaded once, so the check and the use see the same pointer even if another thread swaps it.
  HttpClient* installed = gCurrent.load();
  return installed ? *installed : Backend::DefaultHttpClient();
}

void HttpClient::SetCurrent(HttpClient* client) { gCurrent = client; }

}  // namespace platform
