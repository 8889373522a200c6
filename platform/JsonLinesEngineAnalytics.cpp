/*
 * Records engine analytics calls as JSON lines and picks the EngineAnalyticsService the game talks
 * to. Each method builds one object, whose call member tells the kinds of line apart, and appends
 * it through file_.
 */
#include "platform/JsonLinesEngineAnalytics.h"

namespace platform {
namespace {
JsonLinesEngineAnalytics& Desktop() {
  static JsonLinesEngineAnalytics desktop;
  return desktop;
}
EngineAnalyticsService* gCurrent = nullptr;
}  // namespace

EngineAnalyticsService& EngineAnalyticsService::Current() { return gCurrent ? *gCurrent : Desktop(); }
void EngineAnalyticsService::SetCurrent(EngineAnalyticsService* service) { gCurrent = service; }

void JsonLinesEngineAnalytics::CustomEvent(const std::string& name) {
  file_.Append({{"call", "custom_event"}, {"name", name}});
}
void JsonLinesEngineAnalytics::CustomEvent(const std::string& name,
                                         const std::map<std::string, ServiceValue>& parameters) {
  // Starts as an object, so an empty map is written as {} and not as null.
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [k, v] : parameters) params[k] = JsonLinesFile::ToJson(v);
  file_.Append({{"call", "custom_event"}, {"name", name}, {"parameters", params}});
}
void JsonLinesEngineAnalytics::SetUserId(const std::string& id) { file_.Append({{"call", "user_id"}, {"id", id}}); }

}  // namespace platform
