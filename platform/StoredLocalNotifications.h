#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/LocalNotificationService.h"
#include "platform/NotificationBus.h"

namespace platform {

/// The desktop's local notifications. The schedule is kept in
/// <data>/notifications.json, so it outlives the run; while the app runs
/// (also minimised), a small worker shows what falls due through the
/// desktop's notification service over D-Bus (org.freedesktop.Notifications)
/// and withdraws it when asked. Without a display the schedule is only kept.
class StoredLocalNotifications : public LocalNotificationService {
 public:
  /// The schedule's file name in the data folder.
  static constexpr const char* FileName = "notifications.json";

  /// showOnDesktop: false for a headless run, which only keeps the schedule.
  explicit StoredLocalNotifications(bool showOnDesktop = true);
  ~StoredLocalNotifications() override;
  StoredLocalNotifications(const StoredLocalNotifications&) = delete;
  StoredLocalNotifications& operator=(const StoredLocalNotifications&) = delete;

  bool IsNotificationAllowed() const override { return true; }
  bool IsInitialized() const override;
  void WhenInitialized(std::function<void()> listener) override;
  void Initialize(bool handleReceivedNotifications, int startId, bool incrementalIds) override;
  void EnablePushNotification() override;
  void Schedule(const LocalNotification& notification) override;
  void Hide(int id) override;
  void Cancel(int id) override;
  void ScheduleAll(const std::vector<LocalNotification>& notifications) override;
  void CancelAll(const std::vector<int>& ids) override;
  std::vector<LocalNotification> Scheduled() const override;

  /// The schedule file of the data folder, read back; for the data commands.
  static std::vector<LocalNotification> ReadStoredSchedule();
  /// The entries of a schedule file's text; none for text that is not one.
  static std::vector<LocalNotification> ParseSchedule(const std::string& text);

 private:
  void Load();
  void Store() const;
  void Work();
  void ShowDue();
  void CloseRequested();

  const bool showOnDesktop_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool initialized_ = false;
  bool stopping_ = false;
  std::vector<std::function<void()>> listeners_;
  std::map<int, LocalNotification> schedule_;
  std::map<int, unsigned> shown_;  // our id → the desktop's id
  std::deque<int> toClose_;
  std::thread worker_;
  std::unique_ptr<NotificationBus> bus_;
};

}  // namespace platform
