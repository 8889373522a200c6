/*
 * Hands out the installed notification service or a desktop one, which is built on the first
 * Current call even if unused.
 */
#include "platform/LocalNotificationService.h"

#include "platform/DesktopLocalNotifications.h"

namespace platform {
namespace {
LocalNotificationService* gCurrent = nullptr;
}

LocalNotificationService& LocalNotificationService::Current() {
  static DesktopLocalNotifications desktop;
  return gCurrent ? *gCurrent : desktop;
}

void LocalNotificationService::SetCurrent(LocalNotificationService* service) { gCurrent = service; }

}  // namespace platform
