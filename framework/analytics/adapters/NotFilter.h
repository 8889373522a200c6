#pragma once

#include <memory>

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts what its inner filter refuses.
class NotFilter final : public EventKeyFilter {
 public:
  /// The negation of the inner filter.
  explicit NotFilter(std::shared_ptr<EventKeyFilter> innerFilter) : inner(std::move(innerFilter)) {}
  /// The inner filter.
  const std::shared_ptr<EventKeyFilter>& Inner() const { return inner; }
  /// True when the inner filter refuses the key.
  bool IsTargetEventKey(const IEventKey& key) const override { return !inner->IsTargetEventKey(key); }

 private:
  std::shared_ptr<EventKeyFilter> inner;
};

}  // namespace Orvane::Analytics::Adapters
