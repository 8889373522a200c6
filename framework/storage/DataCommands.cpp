#include "framework/storage/DataCommands.h"

#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "framework/storage/DataShowSource.h"
#include "framework/storage/Enc.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/user/CollectionSummary.h"
#include "platform/AsideName.h"
#include "platform/DataDirectory.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/HttpRemoteConfig.h"
#include "platform/OutsideJson.h"
#include "platform/PreferenceStore.h"
#include "platform/StoredLocalNotifications.h"

namespace Orvane {
namespace {
using Json = nlohmann::ordered_json;
using FileState = platform::SqlitePreferenceStore::FileState;

// Members in the order they come. An ordered JSON object finds a member by
// walking all of them, so filling one entry by entry is quadratic: a store
// with 200 000 junk entries took most of a minute to show. New names go
// straight to the end; only a repeated name is looked up.
class ObjectBuilder {
 public:
  void Set(const std::string& name, Json value) {
    if (!seen_.insert(name).second) {
      object_[name] = std::move(value);
      return;
    }
    auto& members = object_.get_ref<Json::object_t&>();
    static_cast<Json::object_t::Container&>(members).emplace_back(name, std::move(value));
  }
  Json Take() { return std::move(object_); }

 private:
  Json object_ = Json::object();
  std::unordered_set<std::string> seen_;
};

// A deciphered text that is a JSON record shows as that record; any other
// text (also JSON nested too deep to print) shows as the text.
Json TextOrRecord(const std::string& text) {
  Json parsed = platform::OutsideJson::Parse<Json>(text);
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
  ObjectBuilder prefs;
  const Enc& enc = IOUtility::EncryptedPrefs::Cipher();
  for (const auto& entry : src.Prefs().Entries()) {
    if (entry.isInt) {
      prefs.Set(entry.name, entry.number);
      continue;
    }
    const auto name = ClearName(src, entry);
    if (!name) {
      if (!platform::AsideName::IsAside(entry.name)) prefs.Set(entry.name, entry.text);
      continue;
    }
    if (platform::AsideName::IsAside(*name)) continue;  // listed with the leftovers
    const auto value = TryDecipher(enc, entry.text);
    prefs.Set(*name, value ? TextOrRecord(*value) : Unreadable(entry.text.size()));
  }
  return prefs.Take();
}

Json ShowFiles(const DataShowSource& src) {
  Json files = Json::object();
  const ObjectStorage& storage = ObjectStorage::Default();
  const std::string dir = src.Folder(ObjectStorage::DefaultDirName);
  for (const auto& name : src.Files().ListFiles(dir)) {
    if (DataShowSource::IsLeftOver(name)) continue;
    const platform::FileRead read = src.Files().Read(platform::FileSystem::Join(dir, name), platform::FileCaps::StoredObject);
    if (!read.Ok()) {
      files[name] = "(" + read.Problem() + ")";
      continue;
    }
    const std::string& stored = read.bytes;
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
  ObjectBuilder leftOvers;
  for (const std::string& folder : {std::string(), std::string(ObjectStorage::DefaultDirName)}) {
    const std::string dir = folder.empty() ? src.DataDir() : src.Folder(folder);
    for (const auto& name : src.Files().ListFiles(dir)) {
      if (!DataShowSource::IsLeftOver(name)) continue;
      const std::string shown = folder.empty() ? name : folder + "/" + name;
      leftOvers.Set(shown, src.Files().FileSize(platform::FileSystem::Join(dir, name)).value_or(0));
    }
  }
  for (const auto& entry : src.Prefs().Entries()) {
    const auto name = ClearName(src, entry);
    const std::string& shown = name ? *name : entry.name;
    if (platform::AsideName::IsAside(shown)) leftOvers.Set("prefs:" + shown, entry.text.size());
  }
  return leftOvers.Take();
}

// The outward services' own stored state: the notification schedule and the
// remote values last activated. Neither is enciphered, so raw and deciphered agree.
Json ShowServices(const DataShowSource& src) {
  Json services = Json::object();
  Json notifications = Json::array();
  const std::string schedule = platform::FileSystem::Join(src.DataDir(), platform::StoredLocalNotifications::FileName);
  for (const auto& n : platform::StoredLocalNotifications::ParseSchedule(
           src.Files().ReadAll(schedule, platform::FileCaps::NotificationSchedule).value_or(""))) {
    notifications.push_back({{"id", n.id}, {"title", n.title}, {"text", n.text}, {"when", n.when.ToIsoString()}});
  }
  services["notifications"] = notifications;
  const std::string activated = platform::FileSystem::Join(src.Folder("remoteconfig"), "activated.json");
  Json remote = platform::OutsideJson::Parse<Json>(
      src.Files().ReadAll(activated, platform::FileCaps::RemoteConfigCache).value_or("{}"));
  services["remoteConfig"] =
      remote.is_object() && remote.contains("values") && remote["values"].is_object() ? remote["values"] : Json::object();
  return services;
}

void RemoveServices() {
  auto& fs = platform::FileSystem::Current();
  fs.Remove(platform::FileSystem::Join(platform::DataDirectory::Path(), platform::StoredLocalNotifications::FileName));
  fs.RemoveTree(platform::HttpRemoteConfig::Folder());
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
