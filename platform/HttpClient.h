#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// The outcome of one GET.
struct HttpResponse {
  /// True when a whole body arrived with a 2xx status (or from a file).
  bool ok = false;
  /// The HTTP status; 0 when none came (refused, timed out, file://).
  long status = 0;
  /// The body; empty unless ok.
  std::string body;
  /// Why it failed, for the log; empty when ok.
  std::string error;
};

/// One blocking GET with a time-out and a size cap. Callers run it on their
/// own worker thread; an implementation is safe to call from several at once.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  /// GETs an http://, https:// or file:// address; gives up after
  /// timeoutSeconds; a body over maxBytes is an error, not a truncation. Never throws.
  virtual HttpResponse Get(const std::string& url, double timeoutSeconds, std::size_t maxBytes) = 0;

  /// Escapes one query-string component (RFC 3986 unreserved characters kept).
  static std::string EscapeQueryComponent(const std::string& value);
  /// The client in use: the libcurl one unless a test installed another.
  static HttpClient& Current();
  /// Installs a client (null restores the libcurl one). The caller keeps it alive.
  static void SetCurrent(HttpClient* client);
};

}  // namespace platform
