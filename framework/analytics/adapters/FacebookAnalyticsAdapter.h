#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/analytics/adapters/FilteredAnalyticsAdapter.h"

namespace Orvane::Analytics::Adapters {

/// Sends events to Facebook app events under Facebook's own names, with the
/// score as the value to sum.
class FacebookAnalyticsAdapter final : public FilteredAnalyticsAdapter {
 public:
  /// The adapter with an AllFilter.
  static std::shared_ptr<FacebookAnalyticsAdapter> CreateDefault();
  /// Our event names → Facebook's.
  static const std::map<std::string, std::string>& EventNameMap();
  /// Our parameter names → Facebook's.
  static const std::map<std::string, std::string>& ParameterNameMap();
  /// Parameters whose numeric value becomes the value to sum.
  static const std::set<std::string>& ParamToSum();

 protected:
  void Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) override;
};

}  // namespace Orvane::Analytics::Adapters
