#pragma once

#include <memory>
#include <optional>

#include "platform/LocalNotificationService.h"

namespace platform {

/// The system service that puts a notification on screen now: the desktop's
/// over D-Bus, or the browser's notifications where the player allows them.
/// The schedule that decides when lives above it, the same everywhere.
class NotificationBus {
 public:
  NotificationBus();
  ~NotificationBus();
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  /// Shows one now; the service's own id for it, nothing when it was not shown.
  std::optional<unsigned> Notify(const LocalNotification& notification);
  /// Withdraws one shown earlier.
  void Close(unsigned shownId);
  /// Lets the player allow notifications, where the system asks: the browser
  /// asks at the player's next tap or key (never unprompted), at most once a
  /// visit. Safe from any thread.
  static void AskPermission();

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace platform
