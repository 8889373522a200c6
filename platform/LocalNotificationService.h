#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/LocalDateTime.h"

namespace platform {

/// One local notification: shown by the system at a local date and time.
struct LocalNotification {
  /// The caller's id; scheduling the same id again replaces the entry.
  int id = 0;
  std::string title;
  std::string text;
  /// The icon badge number (negative: none).
  int badge = -1;
  /// When it is due, in local time.
  LocalDateTime when;
};

/// The device's local notifications: allowed or not, set up once, then
/// scheduled, hidden (taken off the screen) and cancelled (taken off the
/// schedule) by id.
class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  /// True when the player allows notifications.
  virtual bool IsNotificationAllowed() const = 0;
  /// True once Initialize has finished.
  virtual bool IsInitialized() const = 0;
  /// Calls `listener` once the service is initialised (at once when it already is).
  virtual void WhenInitialized(std::function<void()> listener) = 0;
  /// Sets the service up; the listeners are called when it is done.
  virtual void Initialize(bool handleReceivedNotifications, int startId, bool incrementalIds) = 0;
  /// Lets the service deliver notifications that come from outside the app as well.
  virtual void EnablePushNotification() = 0;
  /// Puts a notification on the schedule.
  virtual void Schedule(const LocalNotification& notification) = 0;
  /// Takes a shown notification off the screen.
  virtual void Hide(int id) = 0;
  /// Takes a notification off the schedule.
  virtual void Cancel(int id) = 0;
  /// Puts several notifications on the schedule at once: a service that keeps
  /// its schedule in a file writes it once, not once per notification.
  virtual void ScheduleAll(const std::vector<LocalNotification>& notifications);
  /// Takes several notifications off the schedule at once.
  virtual void CancelAll(const std::vector<int>& ids);
  /// What is on the schedule now, by id.
  virtual std::vector<LocalNotification> Scheduled() const = 0;

  /// The service in use: the desktop one unless another was installed.
  static LocalNotificationService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(LocalNotificationService* service);
};

}  // namespace platform
