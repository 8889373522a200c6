#pragma once

#include <memory>
#include <vector>

#include "framework/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Orvane::Analytics::Adapters {

/// Sends a few chosen events to Tenjin, each with the text of its main value only.
class TenjinAdapter final : public FilteredAnalyticsAdapter {
 public:
  /// Takes "post_best_score", the unlock-achievement event and "stage_first_end".
  TenjinAdapter();
  /// Takes exactly the given keys (which must outlive the adapter).
  explicit TenjinAdapter(const std::vector<const IEventKey*>& keys);
  /// The adapter with its default filter.
  static std::shared_ptr<TenjinAdapter> CreateDefault();

 protected:
  void Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) override;
};

}  // namespace Orvane::Analytics::Adapters
