#pragma once

#include <map>
#include <string>

#include "platform/ServiceValue.h"

namespace platform {

/// The engine's own analytics service.
class EngineAnalyticsService {
 public:
  virtual ~EngineAnalyticsService() = default;
  /// A custom event by name.
  virtual void CustomEvent(const std::string& name) = 0;
  /// A custom event with parameters.
  virtual void CustomEvent(const std::string& name, const std::map<std::string, ServiceValue>& parameters) = 0;
  /// Sets the user id.
  virtual void SetUserId(const std::string& id) = 0;

  /// The service in use: the desktop stand-in unless a test installed another.
  static EngineAnalyticsService& Current();
  /// Installs a service (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(EngineAnalyticsService* service);
};

}  // namespace platform
