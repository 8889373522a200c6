#include "framework/analytics/adapters/FirebaseAnalyticsAdapter.h"

#include "framework/analytics/AnalyticsValueText.h"
#include "framework/analytics/adapters/AllFilter.h"
#include "platform/FirebaseAnalyticsService.h"

namespace Orvane::Analytics::Adapters {
namespace {
platform::ServiceValue Convert(ParameterType type, const AnalyticsValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return std::monostate{};
  switch (type) {
    case ParameterType::Int: return static_cast<int64_t>(std::get<int>(value));
    case ParameterType::Long: return std::get<int64_t>(value);
    case ParameterType::Float: return static_cast<double>(std::get<float>(value));
    case ParameterType::Double: return std::get<double>(value);
    case ParameterType::Bool: return static_cast<int64_t>(std::get<bool>(value) ? 1 : 0);
    default: return AnalyticsValueText::Of(value);
  }
}
}  // namespace

std::shared_ptr<FirebaseAnalyticsAdapter> FirebaseAnalyticsAdapter::CreateDefault() {
  auto adapter = std::make_shared<FirebaseAnalyticsAdapter>();
  adapter->AddFilter(std::make_shared<AllFilter>());
  return adapter;
}

void FirebaseAnalyticsAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  std::vector<platform::ServiceParameter> parameters;
  // The index links name, declared type and value, so values may not outnumber the key's
  // parameters. With no values the event is still logged, with an empty list.
  for (size_t i = 0; i < values.size(); ++i) {
    parameters.push_back({key.ParameterNames()[i], Convert(key.ParameterTypes()[i], values[i])});
  }
  platform::FirebaseAnalyticsService::Current().LogEvent(key.EventName(), parameters);
}

}  // namespace Orvane::Analytics::Adapters
