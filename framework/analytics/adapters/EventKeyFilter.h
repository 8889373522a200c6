#pragma once

#include "framework/analytics/IEventKey.h"

namespace Orvane::Analytics::Adapters {

/// Decides whether an adapter takes events of a key.
class EventKeyFilter {
 public:
  virtual ~EventKeyFilter() = default;
  /// True when the filter accepts the key.
  virtual bool IsTargetEventKey(const IEventKey& key) const = 0;
};

}  // namespace Orvane::Analytics::Adapters
