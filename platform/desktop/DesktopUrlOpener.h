#pragma once

#include <string>

#include "platform/UrlOpener.h"

namespace platform {

/// The desktop opener: hands the address to xdg-open. The address is one
/// element of the argument vector and no shell ever sees it, so nothing in it
/// can run a command.
class DesktopUrlOpener : public UrlOpener {
 public:
  /// Uses `program` (looked up on PATH) as the handler; tests point it at a recorder.
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Open(const std::string& url) override;
  /// The address handed to the desktop: a store app's page becomes the store's web page.
  static std::string DesktopAddress(const std::string& url);

 private:
  std::string program_;
};

}  // namespace platform
