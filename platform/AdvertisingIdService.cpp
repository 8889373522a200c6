/*
 * Hands out the installed service, or else a desktop one built on the first Current() call and
 * kept for the process.
 */
#include "platform/AdvertisingIdService.h"

#include "platform/DesktopAdvertisingId.h"

namespace platform {
namespace {
AdvertisingIdService* gCurrent = nullptr;
}  // namespace

AdvertisingIdService& AdvertisingIdService::Current() {
  static DesktopAdvertisingId desktop;
  return gCurrent ? *gCurrent : desktop;
}

void AdvertisingIdService::SetCurrent(AdvertisingIdService* service) { gCurrent = service; }

}  // namespace platform
