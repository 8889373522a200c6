/*
 * Creates the default HTTP client and address opener on first use and keeps one of each for the
 * whole run.
 */
#include "platform/Backend.h"

#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopUrlOpener.h"

namespace platform {

HttpClient& Backend::DefaultHttpClient() {
  static CurlHttpClient curl;
  return curl;
}

UrlOpener& Backend::DefaultUrlOpener() {
  static DesktopUrlOpener desktop;
  return desktop;
}

}  // namespace platform
