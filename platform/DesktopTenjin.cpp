/*
 * Stands in for the attribution service on the desktop by appending calls to file_ as small
 * records. Opting out silences connects and events until the next opt-in, while a deep link is
 * answered from a JSON file in the data folder.
 */
#include "platform/DesktopTenjin.h"

#include "engine/core/Log.h"
#include "platform/DataDirectory.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/OutsideJson.h"

namespace platform {
namespace {
DesktopTenjin& Desktop() {
  static DesktopTenjin desktop;
  return desktop;
}
TenjinService* gCurrent = nullptr;

// A string is taken without its JSON quotes; other values keep their JSON text, so the number 5
// becomes "5".
std::string AsText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }
}  // namespace

TenjinService& TenjinService::GetInstance(const std::string& /*apiKey*/) { return Current(); }
TenjinService& TenjinService::Current() { return gCurrent ? *gCurrent : Desktop(); }
void TenjinService::SetCurrent(TenjinService* service) { gCurrent = service; }

void DesktopTenjin::OptIn() {
  optedOut_ = false;
  file_.Append({{"call", "opt_in"}});
}
void DesktopTenjin::OptOut() { optedOut_ = true; }
void DesktopTenjin::Connect() {
  if (!optedOut_) file_.Append({{"call", "connect"}});
}
void DesktopTenjin::SendEvent(const std::string& name) {
  if (!optedOut_) file_.Append({{"call", "event"}, {"name", name}});
}
void DesktopTenjin::SendEvent(const std::string& name, const std::string& value) {
  if (!optedOut_) file_.Append({{"call", "event"}, {"name", name}, {"value", value}});
}

void DesktopTenjin::GetDeeplink(DeeplinkCallback callback) {
  const std::string path = FileSystem::Join(DataDirectory::Path(), "attribution.json");
  const auto text = FileSystem::Current().ReadAll(path, FileCaps::SmallServiceFile);
  // Without a readable file or a callback nothing is recorded or answered, so a caller must not
  // wait for a reply.
  if (!text || !callback) return;
  const auto json = OutsideJson::Parse(*text);
  if (!json.is_object()) {
    engine::Log::Error("Attribution file " + path + " is not a JSON object; no deep link is answered.");
    return;
  }
  std::map<std::string, std::string> data;
  for (const auto& [k, v] : json.items()) data[k] = AsText(v);
  file_.Append({{"call", "deeplink"}});
  // Runs on the caller's thread, before GetDeeplink returns.
  callback(data);
}

}  // namespace platform
