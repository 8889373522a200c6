/*
 * Hands out one shared reachability object, built on the first call.
 */
#include "platform/DesktopNetworkReachability.h"

namespace platform {

DesktopNetworkReachability& DesktopNetworkReachability::Instance() {
  static DesktopNetworkReachability instance;
  return instance;
}

}  // namespace platform
