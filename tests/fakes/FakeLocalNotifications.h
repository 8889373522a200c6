#pragma once

#include <map>

#include "platform/LocalNotificationService.h"

namespace platform {

/// Local notifications for tests and headless runs: the schedule in memory,
/// and a record of every call.
class FakeLocalNotifications : public LocalNotificationService {
 public:
  /// What IsNotificationAllowed answers.
  bool allowed = true;
  /// When false, Initialize waits until FinishInitialize.
  bool initializesAtOnce = true;
  /// Ids hidden and cancelled, in call order.
  std::vector<int> hidden, cancelled;
  /// Calls of EnablePushNotification and of Initialize.
  int pushEnabled = 0, initializeCalls = 0;

  bool IsNotificationAllowed() const override { return allowed; }
  bool IsInitialized() const override { return initialized_; }
  void WhenInitialized(std::function<void()> listener) override {
    if (!listener) return;
    if (initialized_) listener();
    else listeners_.push_back(std::move(listener));
  }
  void Initialize(bool, int, bool) override {
    ++initializeCalls;
    if (initializesAtOnce) FinishInitialize();
  }
  /// Ends the initialisation and calls the listeners.
  void FinishInitialize() {
    initialized_ = true;
    auto ready = std::move(listeners_);
    listeners_.clear();
    for (auto& l : ready) l();
  }
  void EnablePushNotification() override { ++pushEnabled; }
  void Schedule(const LocalNotification& n) override { schedule_[n.id] = n; }
  void Hide(int id) override { hidden.push_back(id); }
  void Cancel(int id) override {
    cancelled.push_back(id);
    schedule_.erase(id);
  }
  std::vector<LocalNotification> Scheduled() const override {
    std::vector<LocalNotification> out;
    for (const auto& [id, n] : schedule_) out.push_back(n);
    return out;
  }

 private:
  bool initialized_ = false;
  std::vector<std::function<void()>> listeners_;
  std::map<int, LocalNotification> schedule_;
};

}  // namespace platform
