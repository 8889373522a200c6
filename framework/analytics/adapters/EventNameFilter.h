#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts keys whose event name is in a set.
class EventNameFilter final : public EventKeyFilter {
 public:
  /// A filter of the names.
  explicit EventNameFilter(std::set<std::string> names) : eventNames(std::move(names)) {}
  /// A filter of the names in the list.
  explicit EventNameFilter(const std::vector<std::string>& names) : eventNames(names.begin(), names.end()) {}
  /// True when the key's event name is in the set.
  bool IsTargetEventKey(const IEventKey& key) const override { return eventNames.count(key.EventName()) != 0; }

 private:
  std::set<std::string> eventNames;
};

}  // namespace Orvane::Analytics::Adapters
