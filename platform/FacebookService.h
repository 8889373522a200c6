#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceValue.h"

namespace platform {

/// The Facebook SDK's app events as the framework calls them.
class FacebookService {
 public:
  virtual ~FacebookService() = default;
  /// The configured app ids.
  virtual std::vector<std::string> AppIds() const = 0;
  /// The configured app id.
  virtual std::string AppId() const = 0;
  /// True once the SDK is initialised.
  virtual bool IsInitialized() const = 0;
  /// Initialises the SDK; calls onInitComplete when done.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  /// Reports the app as activated.
  virtual void ActivateApp() = 0;
  /// Logs an app event with an optional value to sum and optional parameters.
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                           const std::optional<std::map<std::string, ServiceValue>>& parameters) = 0;

  /// The service in use: the desktop stand-in unless a test installed another.
  static FacebookService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(FacebookService* service);
};

}  // namespace platform
