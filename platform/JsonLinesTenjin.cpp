/*
 * Records Tenjin calls as JSON lines and answers the deferred deep link from a local file. OptIn
 * and OptOut flip one flag, which Connect and both SendEvent forms check before they write.
 */
#include "platform/JsonLinesTenjin.h"

#include "engine/core/Log.h"
#include "platform/DataDirectory.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/OutsideJson.h"

namespace platform {
namespace {
JsonLinesTenjin& Desktop() {
  static JsonLinesTenjin desktop;
  return desktop;
}
TenjinService* gCurrent = nullptr;

// Strings lose their quotes and other values are printed as JSON, so 5 becomes "5" and null
// becomes "null".
std::string AsText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }
}  // namespace

// The key is ignored: every key gets the same instance.
TenjinService& TenjinService::GetInstance(const std::string& /*apiKey*/) { return Current(); }
TenjinService& TenjinService::Current() { return gCurrent ? *gCurrent : Desktop(); }
void TenjinService::SetCurrent(TenjinService* service) { gCurrent = service; }

void JsonLinesTenjin::OptIn() {
  optedOut_ = false;
  file_.Append({{"call", "opt_in"}});
}
void JsonLinesTenjin::OptOut() { optedOut_ = true; }
void JsonLinesTenjin::Connect() {
  if (!optedOut_) file_.Append({{"call", "connect"}});
}
void JsonLinesTenjin::SendEvent(const std::string& name) {
  if (!optedOut_) file_.Append({{"call", "event"}, {"name", name}});
}
void JsonLinesTenjin::SendEvent(const std::string& name, const std::string& value) {
  if (!optedOut_) file_.Append({{"call", "event"}, {"name", name}, {"value", value}});
}

void JsonLinesTenjin::GetDeeplink(DeeplinkCallback callback) {
  const std::string path = FileSystem::Join(DataDirectory::Path(), "attribution.json");
  const auto text = FileSystem::Current().ReadAll(path, FileCaps::SmallServiceFile);
  // Without a readable file the callback is never called, so a caller must not wait for it.
  if (!text || !callback) return;
  const auto json = OutsideJson::Parse(*text);
  if (!json.is_object()) {
    engine::Log::Error("Attribution file " + path + " is not a JSON object; no deep link is answered.");
    return;
  }
  std::map<std::string, std::string> data;
  for (const auto& [k, v] : json.items()) data[k] = AsText(v);
  file_.Append({{"call", "deeplink"}});
  // Runs on the calling thread, before GetDeeplink returns.
  callback(data);
}

}  // namespace platform
