#include "framework/analytics/adapters/FacebookAnalyticsAdapter.h"

#include <optional>

#include "framework/analytics/DefaultEventKeys.h"
#include "framework/analytics/adapters/AllFilter.h"
#include "platform/FacebookService.h"

namespace Orvane::Analytics::Adapters {
namespace {
using Names = DefaultEventKeys;

std::string Mapped(const std::map<std::string, std::string>& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? name : it->second;
}

platform::ServiceValue Convert(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> platform::ServiceValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return std::monostate{};
        else         if constexpr (std::is_same_v<T, bool>) return static_cast<int64_t>(v ? 1 : 0);
        else if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else return static_cast<int64_t>(v);
      },
      value);
}

// Only int, float and int64_t yield a sum; other types give nullopt, which leaves the sum unset.
// The result is a float, so large integers are rounded: 16777217 becomes 16777216.
std::optional<float> SumValue(const AnalyticsValue& value) {
  if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  if (const float* f = std::get_if<float>(&value)) return *f;
  if (const int64_t* l = std::get_if<int64_t>(&value)) return static_cast<float>(*l);
  return std::nullopt;
}
}  // namespace

std::shared_ptr<FacebookAnalyticsAdapter> FacebookAnalyticsAdapter::CreateDefault() {
  auto adapter = std::make_shared<FacebookAnalyticsAdapter>();
  adapter->AddFilter(std::make_shared<AllFilter>());
  return adapter;
}

const std::map<std::string, std::string>& FacebookAnalyticsAdapter::EventNameMap() {
  static const std::map<std::string, std::string> map{
      {Names::EventName::ClearStageFirst, "fb_mobile_level_achieved"},
      {Names::EventName::PostRateScore, "fb_mobile_rate"},
      {Names::EventName::UnlockAchievement(), "fb_mobile_achievement_unlocked"},
      {Names::EventName::CompleteTutorial(), "fb_mobile_tutorial_completion"}};
  return map;
}

const std::map<std::string, std::string>& FacebookAnalyticsAdapter::ParameterNameMap() {
  // Skin and achievement ids share one target name, so a key carrying both would keep only the
  // later value.
  static const std::map<std::string, std::string> map{{Names::ParameterName::StageName(), "fb_level"},
                                                      {Names::ParameterName::SkinId, "fb_content_id"},
                                                      {Names::ParameterName::AchievementId(), "fb_content_id"},
                                                      {Names::ParameterName::Success(), "fb_success"}};
  return map;
}

const std::set<std::string>& FacebookAnalyticsAdapter::ParamToSum() {
  static const std::set<std::string> set{Names::ParameterName::Score()};
  return set;
}

// For example, "stage_first_end" with "level_name" = "w1" and "failure_count" = 2 is logged as
// "fb_mobile_level_achieved" with "fb_level" = "w1" and "failure_count" = 2, and no sum.
void FacebookAnalyticsAdapter::Send(const IEventKey& key, const std::vector<AnalyticsValue>& values) {
  const std::string name = Mapped(EventNameMap(), key.EventName());
  std::map<std::string, platform::ServiceValue> parameters;
  std::optional<float> valueToSum;
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string& paramName = key.ParameterNames()[i];
    parameters[Mapped(ParameterNameMap(), paramName)] = Convert(values[i]);
    // The lookup uses the name before mapping, as ParamToSum holds our names. The score also stays
    // among the parameters.
    if (ParamToSum().count(paramName)) {
      if (auto sum = SumValue(values[i])) valueToSum = sum;
    }
  }
  // This tests the mapped name, and adds the top of the rating scale beside the player's rating.
  if (name == "fb_mobile_rate") parameters["fb_max_rating_value"] = static_cast<int64_t>(5);
  std::optional<std::map<std::string, platform::ServiceValue>> passed;
  // An event without parameters passes nullopt instead of an empty map, so this check has to
  // follow the last insertion.
  if (!parameters.empty()) passed = std::move(parameters);
  platform::FacebookService::Current().LogAppEvent(name, valueToSum, passed);
}

}  // namespace Orvane::Analytics::Adapters
