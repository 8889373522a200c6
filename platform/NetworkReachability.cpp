/*
 * Picks the reachability service in use: the installed one, else the shared
 * ConfiguredNetworkReachability.
 */
#include "platform/NetworkReachability.h"

#include "platform/ConfiguredNetworkReachability.h"

namespace platform {
namespace {
// Not owned; null selects the desktop service.
NetworkReachability* gCurrent = nullptr;
}  // namespace

NetworkReachability& NetworkReachability::Current() {
  return gCurrent ? *gCurrent : ConfiguredNetworkReachability::Instance();
}

void NetworkReachability::SetCurrent(NetworkReachability* service) { gCurrent = service; }

}  // namespace platform
