/*
 * Each constructor adds the filter that chooses the events, and Send passes on the event name with
 * at most one value, turned into text.
 */
#include "framework/analytics/adapters/TenjinAdapter.h"

#include "BuildSettings.h"
#include "framework/analytics/AnalyticsValueText.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/analytics/adapters/EventKeyListFilter.h"
#include "framework/analytics/adapters/EventNameFilter.h"
#include "platform/TenjinService.h"

namespace Orvane::Analytics::Adapters {

TenjinAdapter::TenjinAdapter() {
  using E = DefaultEventKeys::EventName;
  AddFilter(std::make_shared<EventNameFilter>(
      std::set<std::string>{E::PostBestScore, E::UnlockAchievement(), E::ClearStageFirst}));
}

TenjinAdapter::TenjinAdapter(const std::vector<const IEventKey*>& keys) {
  AddFilter(std::make_shared<EventKeyListFilter>(keys));
}

std::shared_ptr<TenjinAdapter> TenjinAdapter::CreateDefault() { return std::make_shared<TenjinAdapter>(); }

void TenjinAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  auto& tenjin = platform::TenjinService::GetInstance(build_settings::kTenjinApiKey);
  // An event without values goes out by name alone, before the main index is looked at.
  if (values.empty()) {
    tenjin.SendEvent(key.EventName());
    return;
  }
  // A negative index becomes a huge size_t, so the single bounds check below covers it along with
  // an index past the end. Index 2 with two values sends an empty text.
  const size_t main = static_cast<size_t>(key.MainParamIndex());
  tenjin.SendEvent(key.EventName(), main < values.size() ? AnalyticsValueText::Of(values[main]) : std::string());
}

}  // namespace Orvane::Analytics::Adapters
