#pragma once

#include <string>
#include <vector>

#include "platform/ServiceValue.h"

namespace platform {

/// The Firebase Analytics SDK as the framework calls it.
class FirebaseAnalyticsService {
 public:
  virtual ~FirebaseAnalyticsService() = default;
  /// Switches collection on or off.
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  /// Starts the SDK's dependency check (its answer is not read).
  virtual void CheckAndFixDependenciesAsync() = 0;
  /// Sets the user id.
  virtual void SetUserId(const std::string& id) = 0;
  /// Sets a user property.
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  /// Logs an event with integer, double or string parameters.
  virtual void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) = 0;

  /// The service in use: the desktop stand-in unless a test installed another.
  static FirebaseAnalyticsService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(FirebaseAnalyticsService* service);
};

}  // namespace platform
