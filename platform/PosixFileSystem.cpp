/*
 * Reads, replaces, moves and lists local files, with failures given back as return values. Read
 * opens the path and ReadOpen judges and drains the descriptor. A replacement is written and
 * synced under a temporary name, renamed over the target, then its folder is synced. Writes,
 * removals and renames that took effect are reported to DurableStorage::Changed.
 */
#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/DurableStorage.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// One write may take fewer bytes than asked, so the loop resumes at done; empty content succeeds
// without a call.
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
  // A bare name such as "save.dat" has an empty parent path, so the current folder is opened
  // instead.
  const std::string parent = fs::path(path).parent_path().string();
  const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reads at most `cap` + 1 bytes: a file that grew after its size was checked
// is still caught as too large instead of being read on and on.
FileRead ReadOpen(int fd, uint64_t cap) {
  FileRead read;
  read.cap = cap;
  struct stat info {};
  // Size and type are asked of the open descriptor, so they describe the file read below even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    read.outcome = FileRead::Outcome::Failed;
    return read;
  }
  if (!S_ISREG(info.st_mode)) {
    read.outcome = FileRead::Outcome::NotAFile;
    return read;
  }
  if (static_cast<uint64_t>(info.st_size) > cap) {
    read.outcome = FileRead::Outcome::TooLarge;
    return read;
  }
  std::string bytes(static_cast<size_t>(info.st_size), '\0');
  size_t done = 0;
  char probe = 0;
  // Fills the measured size first, then asks for one more byte to find the end. With cap 4 and a
  // measured size of 3, a fourth byte is appended and a fifth gives TooLarge.
  for (;;) {
    char* at = done < bytes.size() ? bytes.data() + done : &probe;
    const size_t want = done < bytes.size() ? bytes.size() - done : 1;
    const ssize_t n = ::read(fd, at, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      read.outcome = FileRead::Outcome::Failed;
      return read;
    }
    if (n == 0) break;
    if (at == &probe) {
      // It grew since the size was read; take it only while it stays within the cap.
      if (bytes.size() >= cap) {
        read.outcome = FileRead::Outcome::TooLarge;
        return read;
      }
      bytes.push_back(probe);
    }
    done += static_cast<size_t>(n);
  }
  // A file that shrank ends early; this cuts the unfilled zero bytes.
  bytes.resize(done);
  read.bytes = std::move(bytes);
  read.outcome = FileRead::Outcome::Read;
  return read;
}

}  // namespace

FileRead PosixFileSystem::Read(const std::string& path, uint64_t maxBytes) const {
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for good.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    FileRead read;
    read.cap = maxBytes;
    // ENOTDIR means a parent in the path is not a folder, so no such file can exist.
    read.outcome = errno == ENOENT || errno == ENOTDIR ? FileRead::Outcome::Missing : FileRead::Outcome::Failed;
    return read;
  }
  FileRead read = ReadOpen(fd, maxBytes);
  ::close(fd);
  return read;
}

bool PosixFileSystem::WriteTemp(const std::string& tempPath, const std::string& content) {
  const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool ok = WriteFully(fd, content) && ::fsync(fd) == 0;
  // close stands first so the descriptor is released even when writing failed; its own error also
  // fails the write.
  return ::close(fd) == 0 && ok;
}

bool PosixFileSystem::WriteAtomic(const std::string& path, const std::string& content) {
  const std::string temp = path + TempSuffix;
  if (!WriteTemp(temp, content)) {
    ::unlink(temp.c_str());
    return false;
  }
  // The temporary name extends the target's own path, so the rename swaps the content in one step;
  // until then the old file is untouched.
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncParent(path);
  DurableStorage::Changed();
  return true;
}

bool PosixFileSystem::FileExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool PosixFileSystem::DirectoryExists(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool PosixFileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories returns false for a folder already there, so the answer comes from looking
  // again.
  return fs::is_directory(path, ec);
}

bool PosixFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  const bool removed = fs::remove(path, ec);
  if (removed) DurableStorage::Changed();
  return removed;
}

bool PosixFileSystem::RemoveTree(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  fs::remove_all(path, ec);
  // Reported even after an error, since part of the tree may already be gone.
  DurableStorage::Changed();
  return !ec;
}

bool PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (!ec) SyncParent(to);
  if (!ec) DurableStorage::Changed();
  return !ec;
}

std::optional<uint64_t> PosixFileSystem::FileSize(const std::string& path) const {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return static_cast<uint64_t>(size);
}

std::string PosixFileSystem::WriteProblem(const std::string& path, bool makesFolders) const {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return "it is a folder";
  if (fs::exists(status)) return ::access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // Climbs to the nearest existing ancestor: for /a/b/c.txt with only /a present it stops at /a,
  // whose permissions then decide.
  while (makesFolders && !fs::exists(folder, ec) && folder.has_parent_path() && folder.parent_path() != folder) {
    folder = folder.parent_path();
  }
  const std::string name = folder.string();
  if (!fs::is_directory(folder, ec)) return "the folder " + name + (fs::exists(folder, ec) ? " is a file" : " does not exist");
  return ::access(name.c_str(), W_OK | X_OK) == 0 ? "" : "the folder " + name + ": " + std::strerror(errno);
}

std::vector<std::string> PosixFileSystem::ListFiles(const std::string& dir) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
