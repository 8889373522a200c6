#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

#include "engine/core/Log.h"

namespace platform {
namespace {

// A page has no store app; the store's web page shows the same listing.
std::string BrowserAddress(const std::string& url) {
  static const std::string kMarket = "market://details?id=";
  if (url.rfind(kMarket, 0) == 0) return "https://play.google.com/store/apps/details?id=" + url.substr(kMarket.size());
  return url;
}

}  // namespace

bool WebUrlOpener::Open(const std::string& url) {
  if (!IsAllowedScheme(url)) {
    engine::Log::Warning("Refused to open an address with an unsupported scheme");
    return false;
  }
  const std::string address = BrowserAddress(url);
  // The page's thread owns the window; a worker's call waits for it.
  return MAIN_THREAD_EM_ASM_INT(
             {
               try {
                 window.open(UTF8ToString($0), '_blank', 'noopener');
                 return 1;
               } catch (e) {
                 return 0;
               }
             },
             address.c_str()) != 0;
}

}  // namespace platform
