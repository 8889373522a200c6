/*
 * Implements file access with std::filesystem and POSIX calls, reporting failures through return
 * values. An atomic write fills and syncs a temporary file, renames it over the target and then
 * syncs the parent folder. Successful writes, renames and removals end by telling DurableStorage,
 * so that a browser build can copy the folder to lasting storage.
 */
#include "platform/DesktopFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/DurableStorage.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// A single write may take only part of the buffer, so the loop goes on after the bytes already
// taken: if 4 of 10 are accepted, the next call offers 6 from offset 4.
bool WriteFully(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself lives in the folder's entry list; sync that too.
void SyncParent(const std::string& path) {
  // A bare file name has an empty parent, so the current folder is synced instead.
  const std::string parent = fs::path(path).parent_path().string();
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> DesktopFileSystem::ReadAll(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool DesktopFileSystem::WriteTemp(const std::string& tempPath, const std::string& content) {
  const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = WriteFully(fd, content) && ::fsync(fd) == 0;
  // The close stands first so that the descriptor is released even after a failed write; its own
  // error also counts as a failure.
  return ::close(fd) == 0 && ok;
}

bool DesktopFileSystem::WriteAtomic(const std::string& path, const std::string& content) {
  const std::string temp = path + TempSuffix;
  if (!WriteTemp(temp, content)) {
    ::unlink(temp.c_str());
    return false;
  }
  // The temporary file is already synced and sits in the target's own folder, so the rename swaps
  // complete content in one step.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncParent(path);
  DurableStorage::Changed();
  return true;
}

bool DesktopFileSystem::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool DesktopFileSystem::DirectoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool DesktopFileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Judged by what exists afterwards, because create_directories returns false for a folder that
  // was already there.
  return fs::is_directory(path, ec);
}

bool DesktopFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  const bool removed = fs::remove(path, ec);
  if (removed) DurableStorage::Changed();
  return removed;
}

bool DesktopFileSystem::RemoveTree(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  fs::remove_all(path, ec);
  // Told even after an error, since part of the tree may already be gone.
  DurableStorage::Changed();
  return !ec;
}

bool DesktopFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) SyncParent(to);
  if (!ec) DurableStorage::Changed();
  return !ec;
}

std::optional<uint64_t> DesktopFileSystem::FileSize(const std::string& path) const {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
}

std::vector<std::string> DesktopFileSystem::ListFiles(const std::string& dir) const {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder ends the loop at once and gives an empty list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
