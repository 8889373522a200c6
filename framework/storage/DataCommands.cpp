#include "framework/storage/DataCommands.h"

#include <nlohmann/json.hpp>

#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/Enc.h"
#include "framework/storage/ObjectStorage.h"
#include "platform/DataDirectory.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

namespace Orvane {
namespace {
using Json = nlohmann::ordered_json;

// A deciphered text that is a JSON record shows as that record; any other
// text shows as the text.
Json TextOrRecord(const std::string& text) {
  Json parsed = Json::parse(text, nullptr, false);
  return parsed.is_discarded() ? Json(text) : parsed;
}

std::optional<std::string> TryDecipher(const Enc& enc, const std::string& text) {
  try {
    return enc.DecryptString(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Json ShowPrefs(bool raw) {
  Json prefs = Json::object();
  const Enc& enc = IOUtility::EncryptedPrefs::Cipher();
  for (const auto& entry : platform::PreferenceStore::Current().Entries()) {
    if (entry.isInt) {
      prefs[entry.name] = entry.number;
      continue;
    }
    const auto name = raw ? std::nullopt : TryDecipher(enc, entry.name);
    if (!name) {
      prefs[entry.name] = entry.text;
      continue;
    }
    const auto value = TryDecipher(enc, entry.text);
    prefs[*name] = value ? TextOrRecord(*value) : Json(entry.text);
  }
  return prefs;
}

Json ShowFiles(bool raw) {
  Json files = Json::object();
  ObjectStorage& storage = ObjectStorage::Default();
  auto& fs = platform::FileSystem::Current();
  const std::string dir = platform::FileSystem::Join(storage.DataPath(), ObjectStorage::DefaultDirName);
  for (const auto& name : fs.ListFiles(dir)) {
    const std::string stored = fs.ReadAll(platform::FileSystem::Join(dir, name)).value_or("");
    std::optional<std::string> text;
    if (!raw) {
      try {
        text = storage.DecipherForInspection(stored);
      } catch (const std::exception&) {
      }
    }
    files[name] = text ? TextOrRecord(*text) : Json(stored);
  }
  return files;
}
// The outward services' own stored state: the notification schedule and the
// remote values last activated. Neither is enciphered, so raw and deciphered agree.
Json ShowServices() {
  Json services = Json::object();
  Json notifications = Json::array();
  for (const auto& n : platform::DesktopLocalNotifications::ReadStoredSchedule()) {
    notifications.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"when", n.when.ToIsoString()}});
  }
  services["notifications"] = notifications;
  const std::string activated = platform::FileSystem::Join(platform::DesktopRemoteConfig::Folder(), "activated.json");
  Json remote = Json::parse(platform::FileSystem::Current().ReadAll(activated).value_or("{}"), nullptr, false);
  services["remoteConfig"] = remote.is_object() && remote.contains("values") ? remote["values"] : Json::object();
  return services;
}

void RemoveServices() {
  auto& fs = platform::FileSystem::Current();
  fs.Remove(platform::FileSystem::Join(platform::DataDirectory::Path(), platform::DesktopLocalNotifications::FileName));
  fs.RemoveTree(platform::DesktopRemoteConfig::Folder());
}
}  // namespace

int DataCommands::RunDataShow(bool raw, std::ostream& out) {
  Json shown = Json::object();
  shown["prefs"] = ShowPrefs(raw);
  shown["files"] = ShowFiles(raw);
  shown["services"] = ShowServices();
  out << shown.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return 0;
}

int DataCommands::RunDataReset(bool yes, std::ostream& out, std::ostream& err) {
  if (!yes) {
    err << "data reset: add --yes to confirm; this deletes every stored preference and file\n";
    return 2;
  }
  auto& prefs = platform::PreferenceStore::Current();
  prefs.DeleteAll();
  const bool committed = prefs.Save();
  ObjectStorage::Default().RemoveAll();
  RemoveServices();
  if (!committed) {
    err << "data reset: the preference store could not commit the deletion\n";
    return 1;
  }
  out << "stored data deleted\n";
  return 0;
}

}  // namespace Orvane
