/*
 * Records Firebase Analytics calls as JSON lines and picks the service in use. The collecting_
 * flag gates user ids, user properties and events; calls made while it is off are dropped, not
 * kept for later.
 */
#include "platform/JsonLinesFirebaseAnalytics.h"

namespace platform {
namespace {
JsonLinesFirebaseAnalytics& Desktop() {
  static JsonLinesFirebaseAnalytics desktop;
  return desktop;
}
FirebaseAnalyticsService* gCurrent = nullptr;
}  // namespace

FirebaseAnalyticsService& FirebaseAnalyticsService::Current() { return gCurrent ? *gCurrent : Desktop(); }
void FirebaseAnalyticsService::SetCurrent(FirebaseAnalyticsService* service) { gCurrent = service; }

void JsonLinesFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  collecting_ = enabled;
  // Only switching on leaves a line; switching off is silent.
  if (enabled) file_.Append({{"call", "collection"}, {"enabled", enabled}});
}
// Written whether or not collection is on.
void JsonLinesFirebaseAnalytics::CheckAndFixDependenciesAsync() { file_.Append({{"call", "check_dependencies"}}); }
void JsonLinesFirebaseAnalytics::SetUserId(const std::string& id) {
  if (collecting_) file_.Append({{"call", "user_id"}, {"id", id}});
}
void JsonLinesFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (collecting_) file_.Append({{"call", "user_property"}, {"name", name}, {"value", value}});
}
void JsonLinesFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  if (!collecting_) return;
  // Parameters become members of one object, so when a name comes twice the later value wins.
  for (const auto& p : parameters) params[p.name] = JsonLinesFile::ToJson(p.value);
  file_.Append({{"call", "event"}, {"name", name}, {"parameters", params}});
}

}  // namespace platform
