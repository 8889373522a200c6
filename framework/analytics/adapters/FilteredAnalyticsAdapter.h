#pragma once

#include <memory>
#include <vector>

#include "framework/analytics/AnalyticsAdapter.h"
#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// An adapter that takes an event when any of its filters accepts the key,
/// then sends it once in its service's form.
class FilteredAnalyticsAdapter : public AnalyticsAdapter {
 public:
  /// Appends filters; they are alternatives.
  template <class... Filters>
  void AddFilter(Filters... more) {
    (filters.push_back(std::move(more)), ...);
  }
  /// Sends once when a filter accepts the key; false otherwise.
  bool SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) override {
    for (const auto& filter : filters) {
      if (filter->IsTargetEventKey(key)) {
        Send(key, values);
        return true;
      }
    }
    return false;
  }

 protected:
  /// Converts and hands the event to the service.
  virtual void Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) = 0;

 private:
  std::vector<std::shared_ptr<EventKeyFilter>> filters;
};

}  // namespace Orvane::Analytics::Adapters
