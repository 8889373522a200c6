/*
 * Hands out the installed reachability service, and asks for the shared desktop instance only
 * while none is installed.
 */
#include "platform/NetworkReachability.h"

#include "platform/DesktopNetworkReachability.h"

namespace platform {
namespace {
NetworkReachability* gCurrent = nullptr;
}  // namespace

NetworkReachability& NetworkReachability::Current() {
  return gCurrent ? *gCurrent : DesktopNetworkReachability::Instance();
}

void NetworkReachability::SetCurrent(NetworkReachability* service) { gCurrent = service; }

}  // namespace platform
