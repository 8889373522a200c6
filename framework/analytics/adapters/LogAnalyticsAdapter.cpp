/*
 * Joins the event name and its name=value pairs into a single line and writes it to the info log.
 */
#include "framework/analytics/adapters/LogAnalyticsAdapter.h"

#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsValueText.h"

namespace Orvane::Analytics::Adapters {

bool LogAnalyticsAdapter::SendEventValues(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  std::string line = "AnalyticsEvent:" + key.EventName();
  const auto& names = key.ParameterNames();
  for (size_t i = 0; i < values.size(); ++i) {
    // The values drive the loop, so a value beyond the key's parameter names is still logged, as
    // ", =<value>".
    line += ", " + (i < names.size() ? names[i] : std::string()) + "=" + AnalyticsValueText::Of(values[i]);
  }
  engine::Log::Info(line);
  return true;
}

}  // namespace Orvane::Analytics::Adapters
