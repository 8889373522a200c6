/*
 * Picks the notification service in use and gives the batch calls a plain default that handles one
 * entry at a time, in order.
 */
#include "platform/LocalNotificationService.h"

#include "platform/StoredLocalNotifications.h"

namespace platform {
namespace {
LocalNotificationService* gCurrent = nullptr;
}

LocalNotificationService& LocalNotificationService::Current() {
  // Built on the first call even when another service is installed.
  static StoredLocalNotifications desktop;
  return gCurrent ? *gCurrent : desktop;
}

void LocalNotificationService::ScheduleAll(const std::vector<LocalNotification>& notifications) {
  for (const auto& n : notifications) Schedule(n);
}

void LocalNotificationService::CancelAll(const std::vector<int>& ids) {
  for (int id : ids) Cancel(id);
}

void LocalNotificationService::SetCurrent(LocalNotificationService* service) { gCurrent = service; }

}  // namespace platform
