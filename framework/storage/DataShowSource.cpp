/*
 * Opens a data folder's preferences read-only and, from constructor to destructor, makes them the
 * process's current store and sets the default object storage read-only.
 */
#include "framework/storage/DataShowSource.h"

#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/Enc.h"
#include "framework/storage/ObjectStorage.h"
#include "platform/AsideName.h"
#include "platform/FileSystem.h"
#include "platform/Preferences.h"

namespace Orvane {

// The path uses the member because the parameter has been moved from, so dataDir_ must be declared
// before prefs_. The previous store is noted before the body replaces it.
DataShowSource::DataShowSource(std::string dataDir, bool raw)
    : dataDir_(std::move(dataDir)),
      raw_(raw),
      prefs_(platform::FileSystem::Join(dataDir_, platform::Preferences::FileName),
             platform::SqlitePreferenceStore::Access::ReadOnly),
      previousStore_(platform::PreferenceStore::HasCurrent() ? &platform::PreferenceStore::Current() : nullptr) {
  platform::PreferenceStore::SetCurrent(&prefs_);
  ObjectStorage::Default().SetReadOnly(true);
}

DataShowSource::~DataShowSource() {
  ObjectStorage::Default().SetReadOnly(false);
  platform::PreferenceStore::SetCurrent(previousStore_);
}

std::optional<std::string> DataShowSource::Deciphered(const std::string& key) const {
  const Enc& enc = IOUtility::EncryptedPrefs::Cipher();
  // Entries are looked up by their enciphered name, so this relies on a key enciphering to the
  // same text each time; an empty value counts as absent.
  const std::string stored = prefs_.GetString(enc.EncryptString(key), "");
  if (stored.empty()) return std::nullopt;
  try {
    return enc.DecryptString(stored);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

const platform::FileSystem& DataShowSource::Files() const { return platform::FileSystem::Current(); }

std::string DataShowSource::Folder(const std::string& name) const {
  return platform::FileSystem::Join(dataDir_, name);
}

bool DataShowSource::IsLeftOver(const std::string& name) {
  const std::string temp = platform::FileSystem::TempSuffix;
  // The length test comes first because the subtraction would wrap for a name shorter than the
  // suffix.
  const bool isTemp = name.size() > temp.size() && name.compare(name.size() - temp.size(), temp.size(), temp) == 0;
  return isTemp || platform::AsideName::IsAside(name);
}

}  // namespace Orvane
