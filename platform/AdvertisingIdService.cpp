/*
 * Returns the installed advertising id service or, with none installed, a StoredAdvertisingId
 * built on the first Current() call.
 */
#include "platform/AdvertisingIdService.h"

#include "platform/StoredAdvertisingId.h"

namespace platform {
namespace {
AdvertisingIdService* gCurrent = nullptr;
}  // namespace

AdvertisingIdService& AdvertisingIdService::Current() {
  static StoredAdvertisingId desktop;
  return gCurrent ? *gCurrent : desktop;
}

void AdvertisingIdService::SetCurrent(AdvertisingIdService* service) { gCurrent = service; }

}  // namespace platform
