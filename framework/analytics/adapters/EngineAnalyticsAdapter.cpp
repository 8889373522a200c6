#include "framework/analytics/adapters/EngineAnalyticsAdapter.h"

#include "framework/analytics/adapters/AllFilter.h"
#include "platform/EngineAnalyticsService.h"

namespace Orvane::Analytics::Adapters {
namespace {
platform::ServiceValue Convert(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> platform::ServiceValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return std::monostate{};
        else         if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else return static_cast<int64_t>(v);
      },
      value);
}
}  // namespace

std::shared_ptr<EngineAnalyticsAdapter> EngineAnalyticsAdapter::CreateDefault() {
  auto adapter = std::make_shared<EngineAnalyticsAdapter>();
  // Without a filter the base class would refuse every event, so the default adapter needs this
  // one.
  adapter->AddFilter(std::make_shared<AllFilter>());
  return adapter;
}

void EngineAnalyticsAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  auto& service = platform::EngineAnalyticsService::Current();
  if (values.empty()) {
    service.CustomEvent(key.EventName());
    return;
  }
  // Values pair with names by index, so there must be no more values than names; a repeated name
  // keeps its last value.
  std::map<std::string, platform::ServiceValue> parameters;
  for (size_t i = 0; i < values.size(); ++i) parameters[key.ParameterNames()[i]] = Convert(values[i]);
  service.CustomEvent(key.EventName(), parameters);
}

}  // namespace Orvane::Analytics::Adapters
