#pragma once

#include <string>

#include "platform/UrlOpener.h"

namespace platform {

/// Opens addresses in a new browser tab (without a handle back to the game's
/// page). A store app's address opens the store's web page.
class WebUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace platform
