/*
 * Builds the one shared reachability setting on the first Instance() call.
 */
#include "platform/ConfiguredNetworkReachability.h"

namespace platform {

ConfiguredNetworkReachability& ConfiguredNetworkReachability::Instance() {
  static ConfiguredNetworkReachability instance;
  return instance;
}

}  // namespace platform
