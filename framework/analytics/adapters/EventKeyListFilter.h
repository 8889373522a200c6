#pragma once

#include <set>
#include <vector>

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts exactly the given key objects (by identity, not by name).
class EventKeyListFilter final : public EventKeyFilter {
 public:
  /// A filter of the keys (which must outlive it).
  explicit EventKeyListFilter(std::set<const IEventKey*> keys) : eventNames(std::move(keys)) {}
  /// A filter of the keys in the list.
  explicit EventKeyListFilter(const std::vector<const IEventKey*>& keys) : eventNames(keys.begin(), keys.end()) {}
  /// True when the key object is one of the set.
  bool IsTargetEventKey(const IEventKey& key) const override { return eventNames.count(&key) != 0; }

 private:
  std::set<const IEventKey*> eventNames;
};

}  // namespace Orvane::Analytics::Adapters
