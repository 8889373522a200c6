/*
 * Copies a data folder's files into memory as pairs of relative path and bytes, and writes such a
 * list back out. Capture gathers the top folder and then two subfolders through AddFolder, which
 * does not descend further. Restore joins the same relative paths onto another folder.
 */
#include "apps/chompcity/DataSnapshot.h"

#include <algorithm>

#include "framework/storage/ObjectStorage.h"
#include "platform/DataFolderLock.h"
#include "platform/HttpRemoteConfig.h"
#include "platform/FileCaps.h"
#include "platform/FileSystem.h"

namespace {

// The suffix test compares exactly the last four characters, so it can match only while TempSuffix
// is four characters long.
bool Leftover(const std::string& name) {
  return name == platform::DataFolderLock::FileName || name.find(".corrupt-") != std::string::npos ||
         (name.size() > 4 && name.compare(name.size() - 4, 4, platform::FileSystem::TempSuffix) == 0);
}

void AddFolder(const std::string& folder, const std::string& prefix, DataSnapshot::Files& out) {
  platform::FileSystem& fs = platform::FileSystem::Current();
  const std::string dir = prefix.empty() ? folder : platform::FileSystem::Join(folder, prefix);
  std::vector<std::string> names = fs.ListFiles(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (Leftover(name)) continue;
    const std::string path = platform::FileSystem::Join(dir, name);
    if (!fs.FileExists(path)) continue;
    // A file that yields no bytes is left out without an error, so Capture's result does not show
    // the gap.
    if (std::optional<std::string> bytes = fs.ReadAll(path, platform::FileCaps::SnapshotFile)) {
      out.emplace_back(prefix.empty() ? name : prefix + "/" + name, std::move(*bytes));
    }
  }
}

}  // namespace

DataSnapshot::Files DataSnapshot::Capture(const std::string& folder) {
  Files files;
  AddFolder(folder, "", files);
  AddFolder(folder, Orvane::ObjectStorage::DefaultDirName, files);
  // The remote values the run starts with are stored data too.
  AddFolder(folder, platform::HttpRemoteConfig::FolderName, files);
  return files;
}

bool DataSnapshot::Restore(const std::string& folder, const Files& files) {
  platform::FileSystem& fs = platform::FileSystem::Current();
  for (const auto& [path, bytes] : files) {
    const std::string full = platform::FileSystem::Join(folder, path);
    const size_t slash = full.rfind('/');
    if (slash != std::string::npos && !fs.CreateDirectories(full.substr(0, slash))) return false;
    // Stops at the first failure; files written earlier in the list stay in the folder.
    if (!fs.WriteAtomic(full, bytes)) return false;
  }
  return true;
}
