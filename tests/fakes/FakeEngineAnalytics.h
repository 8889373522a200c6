#pragma once

#include <optional>
#include <vector>

#include "platform/EngineAnalyticsService.h"

namespace platform {

/// Records what the framework asks of the engine's analytics; installs itself while alive.
class FakeEngineAnalytics final : public EngineAnalyticsService {
 public:
  FakeEngineAnalytics() { SetCurrent(this); }
  ~FakeEngineAnalytics() override { SetCurrent(nullptr); }
  FakeEngineAnalytics(const FakeEngineAnalytics&) = delete;
  FakeEngineAnalytics& operator=(const FakeEngineAnalytics&) = delete;

  /// One custom event; parameters are empty for a name-only event.
  struct Event {
    std::string name;
    std::optional<std::map<std::string, ServiceValue>> parameters;
  };

  void CustomEvent(const std::string& name) override { events.push_back({name, std::nullopt}); }
  void CustomEvent(const std::string& name, const std::map<std::string, ServiceValue>& parameters) override {
    events.push_back({name, parameters});
  }
  void SetUserId(const std::string& id) override { userId = id; }

  /// Events sent, in order.
  std::vector<Event> events;
  /// The user id set.
  std::string userId;
};

}  // namespace platform
