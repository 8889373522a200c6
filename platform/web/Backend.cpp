/*
 * Supplies the browser's HTTP client and address opener as defaults, each built on first use.
 */
#include "platform/Backend.h"

#include "platform/web/WebHttpClient.h"
#include "platform/web/WebUrlOpener.h"

namespace platform {

HttpClient& Backend::DefaultHttpClient() {
  static WebHttpClient fetch;
  return fetch;
}

UrlOpener& Backend::DefaultUrlOpener() {
  static WebUrlOpener tab;
  return tab;
}

}  // namespace platform
