/*
 * Picks the file system callers get, the installed one or a desktop one, and does path arithmetic
 * on text alone.
 */
#include "platform/FileSystem.h"

#include <filesystem>

#include "platform/DesktopFileSystem.h"

namespace platform {
namespace {
FileSystem* gCurrent = nullptr;
}

FileSystem& FileSystem::Current() {
  static DesktopFileSystem desktop;
  return gCurrent ? *gCurrent : desktop;
}

void FileSystem::SetCurrent(FileSystem* fileSystem) { gCurrent = fileSystem; }

std::string FileSystem::Join(const std::string& a, const std::string& b) {
  // An absolute b replaces a: on POSIX, "/data" joined with "/x" gives "/x".
  return (std::filesystem::path(a) / b).string();
}

std::string FileSystem::BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace platform
