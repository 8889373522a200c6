#pragma once

#include "framework/analytics/adapters/EventKeyFilter.h"

namespace Orvane::Analytics::Adapters {

/// Accepts keys of one parameter.
class OneArgFilter final : public EventKeyFilter {
 public:
  /// True for a key of one parameter.
  bool IsTargetEventKey(const IEventKey& key) const override { return key.ParameterCount() == 1; }
};

}  // namespace Orvane::Analytics::Adapters
