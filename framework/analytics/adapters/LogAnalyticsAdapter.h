#pragma once

#include "framework/analytics/AnalyticsAdapter.h"

namespace Orvane::Analytics::Adapters {

/// Writes every event as one log line: "AnalyticsEvent:<name>, <param>=<value>, ...".
class LogAnalyticsAdapter final : public AnalyticsAdapter {
 public:
  /// Logs the event; always true.
  bool SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) override;
};

}  // namespace Orvane::Analytics::Adapters
