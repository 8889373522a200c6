/*
 * Records Facebook calls as JSON lines and picks the FacebookService in use: the installed one,
 * else a desktop instance built when first needed. Initialising only sets a flag, and the other
 * calls don't wait for it.
 */
#include "platform/JsonLinesFacebook.h"

#include "BuildSettings.h"

namespace platform {
namespace {
JsonLinesFacebook& Desktop() {
  static JsonLinesFacebook desktop;
  return desktop;
}
FacebookService* gCurrent = nullptr;
}  // namespace

FacebookService& FacebookService::Current() { return gCurrent ? *gCurrent : Desktop(); }
void FacebookService::SetCurrent(FacebookService* service) { gCurrent = service; }

std::vector<std::string> JsonLinesFacebook::AppIds() const { return {build_settings::kFacebookAppId}; }
std::string JsonLinesFacebook::AppId() const { return build_settings::kFacebookAppId; }

void JsonLinesFacebook::Init(std::function<void()> onInitComplete) {
  // Set before the callback runs, so a callback that asks IsInitialized gets true.
  initialized_ = true;
  file_.Append({{"call", "init"}});
  if (onInitComplete) onInitComplete();
}

void JsonLinesFacebook::ActivateApp() { file_.Append({{"call", "activate_app"}}); }

void JsonLinesFacebook::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const std::optional<std::map<std::string, ServiceValue>>& parameters) {
  nlohmann::json line{{"call", "app_event"}, {"name", name}};
  // The float is widened to a double, so 0.5f is written as 0.5 but 0.1f as 0.10000000149011612.
  if (valueToSum) line["valueToSum"] = *valueToSum;
  // No map leaves the member out; an empty map writes an empty object.
  if (parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [k, v] : *parameters) params[k] = JsonLinesFile::ToJson(v);
    line["parameters"] = params;
  }
  file_.Append(line);
}

}  // namespace platform
