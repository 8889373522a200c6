#pragma once

#include <memory>
#include <vector>

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts what every one of its filters accepts (an empty list accepts all).
class AndFilter final : public EventKeyFilter {
 public:
  /// An AND of the filters; nested AND filters are flattened.
  explicit AndFilter(const std::vector<std::shared_ptr<EventKeyFilter>>& list = {}) {
    for (const auto& f : list) AddFilter(f);
  }
  /// Adds a filter (an AND filter contributes its members); returns this filter.
  AndFilter& AddFilter(const std::shared_ptr<EventKeyFilter>& filter) {
    if (auto nested = std::dynamic_pointer_cast<AndFilter>(filter)) {
      for (const auto& f : nested->filters) filters.push_back(f);
    } else if (filter) {
      filters.push_back(filter);
    }
    return *this;
  }
  /// The member filters.
  const std::vector<std::shared_ptr<EventKeyFilter>>& Filters() const { return filters; }
  /// True when every member accepts the key.
  bool IsTargetEventKey(const IEventKey& key) const override {
    for (const auto& f : filters) {
      if (!f->IsTargetEventKey(key)) return false;
    }
    return true;
  }

 private:
  std::vector<std::shared_ptr<EventKeyFilter>> filters;
};

}  // namespace Orvane::Analytics::Adapters
