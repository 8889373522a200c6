#pragma once

namespace platform {

class HttpClient;
class UrlOpener;

/// The services whose transport differs between the desktop and the browser,
/// as this build's backend provides them when no test installed its own.
class Backend {
 public:
  /// Downloads: libcurl on the desktop, the browser's fetch in the page.
  static HttpClient& DefaultHttpClient();
  /// Addresses: xdg-open on the desktop, a new tab in the page.
  static UrlOpener& DefaultUrlOpener();
};

}  // namespace platform
