/*
 * Supplies what FileSystem implementations share: the installed instance with its PosixFileSystem
 * fallback, a read that answers only the content, and path helpers.
 */
#include "platform/FileSystem.h"

#include <filesystem>
#include <utility>

#include "platform/PosixFileSystem.h"

namespace platform {
namespace {
FileSystem* gCurrent = nullptr;
}

FileSystem& FileSystem::Current() {
  static PosixFileSystem desktop;
  return gCurrent ? *gCurrent : desktop;
}

std::string FileRead::Problem() const {
  switch (outcome) {
    case Outcome::Read: return "";
    case Outcome::Missing: return "does not exist";
    case Outcome::NotAFile: return "is not a regular file";
    case Outcome::TooLarge: return "is larger than " + std::to_string(cap) + " bytes";
    case Outcome::Failed: break;
  }
  return "cannot be read";
}

std::optional<std::string> FileSystem::ReadAll(const std::string& path, uint64_t maxBytes) const {
  FileRead read = Read(path, maxBytes);
  if (!read.Ok()) return std::nullopt;
  // A member of a local object is not moved implicitly; without std::move the whole content would
  // be copied.
  return std::move(read.bytes);
}

void FileSystem::SetCurrent(FileSystem* fileSystem) { gCurrent = fileSystem; }

std::string FileSystem::Join(const std::string& a, const std::string& b) {
  // An absolute b replaces a: joining "/data" and "/tmp/x" gives "/tmp/x".
  return (std::filesystem::path(a) / b).string();
}

std::string FileSystem::BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace platform
