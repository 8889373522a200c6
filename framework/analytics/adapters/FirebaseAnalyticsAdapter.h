#pragma once

#include <memory>

#include "framework/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Orvane::Analytics::Adapters {

/// Sends events to Firebase Analytics: integers as integers, floating-point
/// as doubles, booleans as 1 or 0, anything else as text.
class FirebaseAnalyticsAdapter final : public FilteredAnalyticsAdapter {
 public:
  /// The adapter with an AllFilter.
  static std::shared_ptr<FirebaseAnalyticsAdapter> CreateDefault();

 protected:
  void Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) override;
};

}  // namespace Orvane::Analytics::Adapters
