#pragma once

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts every key.
class AllFilter final : public EventKeyFilter {
 public:
  /// Always true.
  bool IsTargetEventKey(const IEventKey&) const override { return true; }
};

}  // namespace Orvane::Analytics::Adapters
