#pragma once

#include <memory>

#include "framework/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Orvane::Analytics::Adapters {

/// Sends events to the engine's analytics service as custom events with a
/// map of parameter name to value.
class EngineAnalyticsAdapter final : public FilteredAnalyticsAdapter {
 public:
  /// The adapter with an AllFilter.
  static std::shared_ptr<EngineAnalyticsAdapter> CreateDefault();

 protected:
  void Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) override;
};

}  // namespace Orvane::Analytics::Adapters
