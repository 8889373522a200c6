#pragma once

#include <map>
#include <optional>

#include "platform/FirebaseAnalyticsService.h"

namespace platform {

/// Records what the framework asks of Firebase Analytics; installs itself while alive.
class FakeFirebaseAnalytics final : public FirebaseAnalyticsService {
 public:
  FakeFirebaseAnalytics() { SetCurrent(this); }
  ~FakeFirebaseAnalytics() override { SetCurrent(nullptr); }
  FakeFirebaseAnalytics(const FakeFirebaseAnalytics&) = delete;
  FakeFirebaseAnalytics& operator=(const FakeFirebaseAnalytics&) = delete;

  /// One logged event.
  struct Event {
    std::string name;
    std::vector<ServiceParameter> parameters;
  };

  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void CheckAndFixDependenciesAsync() override { ++dependencyChecks; }
  void SetUserId(const std::string& id) override { userId = id; }
  void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
  void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) override {
    events.push_back({name, parameters});
  }

  /// The collection switch (nothing until set).
  std::optional<bool> collectionEnabled;
  /// Dependency checks started.
  int dependencyChecks = 0;
  /// The user id set.
  std::string userId;
  /// User properties set.
  std::map<std::string, std::string> userProperties;
  /// Events logged, in order.
  std::vector<Event> events;
};

}  // namespace platform
