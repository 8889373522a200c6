#pragma once

#include "platform/FacebookService.h"

namespace platform {

/// Records what the framework asks of the Facebook SDK; installs itself while alive.
class FakeFacebook final : public FacebookService {
 public:
  FakeFacebook() { SetCurrent(this); }
  ~FakeFacebook() override { SetCurrent(nullptr); }
  FakeFacebook(const FakeFacebook&) = delete;
  FakeFacebook& operator=(const FakeFacebook&) = delete;

  /// One logged app event.
  struct AppEvent {
    std::string name;
    std::optional<float> valueToSum;
    std::optional<std::map<std::string, ServiceValue>> parameters;
  };

  std::vector<std::string> AppIds() const override { return appIds; }
  std::string AppId() const override { return appId; }
  bool IsInitialized() const override { return initialized; }
  void Init(std::function<void()> onInitComplete) override {
    ++initCalls;
    initialized = true;
    if (onInitComplete) onInitComplete();
  }
  void ActivateApp() override { ++activations; }
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const std::optional<std::map<std::string, ServiceValue>>& parameters) override {
    events.push_back({name, valueToSum, parameters});
  }

  /// The configured app ids.
  std::vector<std::string> appIds{"1234567890123456"};
  /// The configured app id.
  std::string appId = "1234567890123456";
  /// Whether the SDK reports itself initialised.
  bool initialized = false;
  /// Init calls.
  int initCalls = 0;
  /// ActivateApp calls.
  int activations = 0;
  /// Events logged, in order.
  std::vector<AppEvent> events;
};

}  // namespace platform
