#pragma once

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts keys without parameters.
class ZeroArgFilter final : public EventKeyFilter {
 public:
  /// True for a key of no parameters.
  bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 0; }
};

}  // namespace Orvane::Analytics::Adapters
