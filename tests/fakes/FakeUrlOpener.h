#pragma once

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace platform {

/// The opener for tests: it checks the scheme like the desktop one and
/// records every address it accepted.
class FakeUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override {
    if (!IsAllowedScheme(url)) return false;
    opened.push_back(url);
    return true;
  }
  /// Every address opened, oldest first.
  std::vector<std::string> opened;
};

}  // namespace platform
