#include "framework/storage/ObjectStorage.h"

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "framework/storage/PersistentDataPath.h"
#include "framework/storage/StorageLogLevel.h"
#include "platform/AsideName.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"
#include "platform/StorageHealth.h"

namespace Orvane {
namespace {
std::unique_ptr<ObjectStorage>& DefaultSlot() {
  static std::unique_ptr<ObjectStorage> storage;
  return storage;
}
}  // namespace

// The header declares enc before dir, so enc is built from dir_ before the move; swapping the two
// members would hand enc a moved-from name.
ObjectStorage::ObjectStorage(std::string dir_, std::shared_ptr<const Orvane::DataPath> dataPath_)
    : enc(build_settings::kStoragePassword, dir_),
      dir(std::move(dir_)),
      dataPath(dataPath_ ? std::move(dataPath_) : PersistentDataPath::Instance()) {}

ObjectStorage& ObjectStorage::Default() {
  auto& slot = DefaultSlot();
  if (!slot) slot = std::make_unique<ObjectStorage>(DefaultDirName);
  return *slot;
}

// The slot owns the storage, so references taken from Default() dangle after this.
void ObjectStorage::ResetDefaultForTests() { DefaultSlot().reset(); }

const std::string& ObjectStorage::Dir() {
  InitDir();
  return dir;
}

std::string ObjectStorage::DataPath() const { return dataPath->Path(); }

std::string ObjectStorage::DirPath() const { return platform::FileSystem::Join(DataPath(), dir); }

void ObjectStorage::InitDir() {
  // Read-only mode returns without setting the flag, so the folder is still prepared on the first
  // use after the mode is switched off.
  if (isInitDir || readOnly) return;
  isInitDir = true;
  auto& files = platform::FileSystem::Current();
  if (!files.DirectoryExists(DirPath())) files.CreateDirectories(DirPath());
  RemoveInterruptedWrites();
}

// A write cut off before its rename leaves its temporary file behind. Only
// the owner of the data folder gets here (the folder lock), so no write of
// another process can be in flight, and the leftover can go.
void ObjectStorage::RemoveInterruptedWrites() {
  auto& files = platform::FileSystem::Current();
  const std::string suffix = platform::FileSystem::TempSuffix;
  for (const auto& name : files.ListFiles(DirPath())) {
    // The size test comes first because the subtraction is unsigned and would wrap for a shorter
    // name. With a four-character suffix, a nine-character name is compared from index 5.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    if (files.Remove(platform::FileSystem::Join(DirPath(), name))) {
      engine::Log::Info("ObjectStorage: removed " + name + ", left by a write that was cut off.");
    }
  }
}

std::string ObjectStorage::GetPath(const std::string& key) {
  InitDir();
  return platform::FileSystem::Join(DirPath(), key);
}

bool ObjectStorage::WriteText(const std::string& key, const std::string& json) {
  if (readOnly) return false;
  const std::string text = encryptData ? enc.EncryptString(json) : json;
  if (platform::FileSystem::Current().WriteAtomic(GetPath(key), text)) return true;
  const std::string reason = "ObjectStorage: could not write " + key + " in " + DirPath() + "; the previous content is kept.";
  engine::Log::Error(reason);
  platform::StorageHealth::ReportWriteFailure(reason);
  return false;
}

std::string ObjectStorage::DecipherForInspection(const std::string& stored) const {
  return encryptData ? enc.DecryptString(stored) : stored;
}

std::optional<std::string> ObjectStorage::ReadText(const std::string& key) {
  const platform::FileRead stored = platform::FileSystem::Current().Read(GetPath(key), platform::FileCaps::StoredObject);
  using Outcome = platform::FileRead::Outcome;
  if (stored.outcome == Outcome::Missing) {
    StorageLogLevel::Verbose("Key:" + key + " not found");
    return std::nullopt;
  }
  if (stored.outcome == Outcome::Failed) {
    engine::Log::Warning("ObjectStorage: " + key + " " + stored.Problem() + "; used the defaults.");
    return std::nullopt;
  }
  // Something no write of ours makes (a FIFO, a device, a huge file) is damage too.
  if (!stored.Ok()) {
    KeepAside(key, stored.Problem());
    return std::nullopt;
  }
  try {
    return DecipherForInspection(stored.bytes);
  } catch (const StorageFormatError& e) {
    KeepAside(key, e.what());
    return std::nullopt;
  }
}

void ObjectStorage::KeepAside(const std::string& key, const std::string& reason) {
  if (readOnly) {
    engine::Log::Warning("ObjectStorage: " + key + " " + reason + "; left as it is.");
    return;
  }
  const std::string path = GetPath(key);
  const std::string aside = platform::AsideName::For(path);
  const bool moved = platform::FileSystem::Current().Rename(path, aside);
  engine::Log::Error("ObjectStorage: " + key + " " + reason + "; " +
                     (moved ? "kept it aside as " + platform::FileSystem::BaseName(aside) : std::string("could not move it aside")) +
                     " and used the defaults.");
}

bool ObjectStorage::Remove(const std::string& key) {
  // The read-only test short-circuits, so GetPath and the file system are not reached in that
  // mode.
  return !readOnly && platform::FileSystem::Current().Remove(GetPath(key));
}

bool ObjectStorage::RemoveAll() {
  auto& files = platform::FileSystem::Current();
  const std::string path = DirPath();
  if (readOnly || !files.DirectoryExists(path)) return false;
  engine::Log::Info("Remove all object in " + path);
  files.RemoveTree(path);
  files.CreateDirectories(path);
  // The new folder is empty, so InitDir has nothing left to create or sweep.
  isInitDir = true;
  return true;
}

}  // namespace Orvane
