#pragma once

#include <string>

namespace platform {

/// Opens a web address, a store page or a mail address in the system's own
/// handler (browser, store, mail program).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// Opens the address; false when it was refused (a scheme other than
  /// http, https, mailto or a store's own, or the handler could not be started).
  virtual bool Open(const std::string& url) = 0;

  /// True for the schemes we hand to the system: http, https, mailto, market, itms-apps.
  static bool IsAllowedScheme(const std::string& url);
  /// The opener in use: the desktop one unless a test installed another.
  static UrlOpener& Current();
  /// Installs an opener (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(UrlOpener* opener);
};

}  // namespace platform
