#include "framework/storage/DataCommands.h"

#include <nlohmann/json.hpp>

#include "framework/storage/DataShowSource.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/Enc.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/user/CollectionSummary.h"
#include "platform/AsideName.h"
#include "platform/DataDirectory.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/FileSystem.h"
#include "platform/PreferenceStore.h"

namespace Orvane {
namespace {
using Json = nlohmann::ordered_json;
using FileState = platform::SqlitePreferenceStore::FileState;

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

// Something that cannot be read shows by its size: its bytes are noise to
// whoever reads the output, and may be megabytes of it.
Json Unreadable(size_t bytes) { return Json("(" + std::to_string(bytes) + " bytes that do not decipher)"); }

// The clear name of an entry; nothing for a raw show or a name that is not ours.
std::optional<std::string> ClearName(const DataShowSource& src, const platform::PreferenceEntry& entry) {
  if (src.Raw() || entry.isInt) return std::nullopt;
  return TryDecipher(IOUtility::EncryptedPrefs::Cipher(), entry.name);
}

Json ShowPrefs(const DataShowSource& src) {
  Json prefs = Json::object();
  const Enc& enc = IOUtility::EncryptedPrefs::Cipher();
  for (const auto& entry : src.Prefs().Entries()) {
    if (entry.isInt) {
      prefs[entry.name] = entry.number;
      continue;
    }
    const auto name = ClearName(src, entry);
    if (!name) {
      if (!platform::AsideName::IsAside(entry.name)) prefs[entry.name] = entry.text;
      continue;
    }
    if (platform::AsideName::IsAside(*name)) continue;  // listed with the leftovers
    const auto value = TryDecipher(enc, entry.text);
    prefs[*name] = value ? TextOrRecord(*value) : Unreadable(entry.text.size());
  }
  return prefs;
}

Json ShowFiles(const DataShowSource& src) {
  Json files = Json::object();
  const ObjectStorage& storage = ObjectStorage::Default();
  const std::string dir = src.Folder(ObjectStorage::DefaultDirName);
  for (const auto& name : src.Files().ListFiles(dir)) {
    if (DataShowSource::IsLeftOver(name)) continue;
    const std::string stored = src.Files().ReadAll(platform::FileSystem::Join(dir, name)).value_or("");
    if (src.Raw()) {
      files[name] = stored;
      continue;
    }
    std::optional<std::string> text;
    try {
      text = storage.DecipherForInspection(stored);
    } catch (const std::exception&) {
    }
    files[name] = text ? TextOrRecord(*text) : Unreadable(stored.size());
  }
  return files;
}

// Files kept aside and leftovers of interrupted writes: by name and size only.
Json ShowLeftOvers(const DataShowSource& src) {
  Json leftOvers = Json::object();
  for (const std::string& folder : {std::string(), std::string(ObjectStorage::DefaultDirName)}) {
    const std::string dir = folder.empty() ? src.DataDir() : src.Folder(folder);
    for (const auto& name : src.Files().ListFiles(dir)) {
      if (!DataShowSource::IsLeftOver(name)) continue;
      const std::string shown = folder.empty() ? name : folder + "/" + name;
      leftOvers[shown] = src.Files().FileSize(platform::FileSystem::Join(dir, name)).value_or(0);
    }
  }
  for (const auto& entry : src.Prefs().Entries()) {
    const auto name = ClearName(src, entry);
    const std::string& shown = name ? *name : entry.name;
    if (platform::AsideName::IsAside(shown)) leftOvers["prefs:" + shown] = entry.text.size();
  }
  return leftOvers;
}

// The outward services' own stored state: the notification schedule and the
// remote values last activated. Neither is enciphered, so raw and deciphered agree.
Json ShowServices(const DataShowSource& src) {
  Json services = Json::object();
  Json notifications = Json::array();
  const std::string schedule = platform::FileSystem::Join(src.DataDir(), platform::DesktopLocalNotifications::FileName);
  for (const auto& n : platform::DesktopLocalNotifications::ParseSchedule(src.Files().ReadAll(schedule).value_or(""))) {
    notifications.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"when", n.when.ToIsoString()}});
  }
  services["notifications"] = notifications;
  const std::string activated = platform::FileSystem::Join(src.Folder("remoteconfig"), "activated.json");
  Json remote = Json::parse(src.Files().ReadAll(activated).value_or("{}"), nullptr, false);
  services["remoteConfig"] = remote.is_object() && remote.contains("values") ? remote["values"] : Json::object();
  return services;
}

void RemoveServices() {
  auto& fs = platform::FileSystem::Current();
  fs.Remove(platform::FileSystem::Join(platform::DataDirectory::Path(), platform::DesktopLocalNotifications::FileName));
  fs.RemoveTree(platform::DesktopRemoteConfig::Folder());
}

// One line for a preference file that could not be read; it is left as it is.
int ReportPrefsState(const DataShowSource& src, std::ostream& err) {
  switch (src.PrefsState()) {
    case FileState::Ok:
    case FileState::Missing:
      return 0;
    case FileState::Busy:
    case FileState::Damaged:
    case FileState::Unreadable:
      break;
  }
  err << "data show: the preference file in " << src.DataDir() << " " << src.PrefsProblem()
      << "; its entries are not shown and it is left as it is\n";
  return 1;
}
}  // namespace

int DataCommands::RunDataShow(const std::string& dataDir, bool raw, std::ostream& out, std::ostream& err) {
  return RunDataShow(dataDir, raw, out, err, {});
}

int DataCommands::RunDataShow(const std::string& dataDir, bool raw, std::ostream& out, std::ostream& err,
                              const std::vector<Section>& sections) {
  const DataShowSource src(dataDir, raw);
  Json shown = Json::object();
  shown["prefs"] = ShowPrefs(src);
  shown["files"] = ShowFiles(src);
  shown["leftOvers"] = ShowLeftOvers(src);
  shown["services"] = ShowServices(src);
  // Summaries read the same data; "as stored" leaves them out.
  for (const Section& section : sections) {
    if (!raw && section.json) shown[section.name] = TextOrRecord(section.json(src.Prefs()));
  }
  out << shown.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return ReportPrefsState(src, err);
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
