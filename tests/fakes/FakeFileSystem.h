/*
 * Stands in for the disk with a map from full path to content and a separate set of folders. The
 * two are independent: writing a file needs no folder and creates none. Tests may fill or inspect
 * both directly, and no lock guards them.
 */
#pragma once

#include <map>
#include <set>

#include "platform/FileSystem.h"

namespace platform {

/// Files kept in memory for tests; installs itself while alive. `failWrites`
/// makes every write fail, as a full disk would.
class FakeFileSystem final : public FileSystem {
 public:
  FakeFileSystem() { SetCurrent(this); }
  ~FakeFileSystem() override { SetCurrent(nullptr); }
  // A copy's destructor would clear the current file system while the original was still in use.
  FakeFileSystem(const FakeFileSystem&) = delete;
  FakeFileSystem& operator=(const FakeFileSystem&) = delete;

  FileRead Read(const std::string& path, uint64_t maxBytes) const override {
    FileRead read;
    read.cap = maxBytes;
    auto it = files.find(path);
    if (it == files.end()) return read;
    // A file exactly at the cap is still read: with a cap of 4, 4 bytes pass and 5 give TooLarge
    // with no bytes.
    if (it->second.size() > maxBytes) {
      read.outcome = FileRead::Outcome::TooLarge;
      return read;
    }
    read.outcome = FileRead::Outcome::Read;
    read.bytes = it->second;
    return read;
  }
  bool WriteAtomic(const std::string& path, const std::string& content) override {
    // Fails before anything changes, so the old content and writeCount stay as they were.
    if (failWrites) return false;
    ++writeCount;
    files[path] = content;
    return true;
  }
  bool FileExists(const std::string& path) const override { return files.count(path) != 0; }
  bool DirectoryExists(const std::string& path) const override { return dirs.count(path) != 0; }
  bool CreateDirectories(const std::string& path) override {
    dirs.insert(path);
    return true;
  }
  bool Remove(const std::string& path) override { return files.erase(path) != 0; }
  bool RemoveTree(const std::string& path) override {
    if (!dirs.erase(path)) return false;
    // The added slash keeps siblings apart: removing "save" drops "save/a" but not "save2/a".
    std::erase_if(files, [&](const auto& f) { return f.first.rfind(path + "/", 0) == 0; });
    return true;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return false;
    files[to] = it->second;
    files.erase(from);
    return true;
  }
  std::optional<uint64_t> FileSize(const std::string& path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
  }
  std::vector<std::string> ListFiles(const std::string& dir) const override {
    std::vector<std::string> names;
    const std::string prefix = dir + "/";
    for (const auto& [path, content] : files) {
      // Keeps direct children only: for "d", "d/a" gives "a", while "d/sub/b" is skipped. Names
      // come out sorted, as the map is.
      if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos) {
        names.push_back(path.substr(prefix.size()));
      }
    }
    return names;
  }

  std::string WriteProblem(const std::string&, bool) const override { return failWrites ? "writes fail" : ""; }

  /// Every file by full path.
  std::map<std::string, std::string> files;
  /// Every folder created.
  std::set<std::string> dirs;
  /// Number of successful writes.
  int writeCount = 0;
  /// When true, writes fail.
  bool failWrites = false;
};

}  // namespace platform
