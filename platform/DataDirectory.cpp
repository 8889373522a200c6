/*
 * Resolves the data folder on first use and caches it until the override is set again. An override
 * wins over the environment.
 */
#include "platform/DataDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {
std::string& Override() {
  static std::string path;
  return path;
}
// An empty string means that the folder has not been resolved yet.
std::string& Resolved() {
  static std::string path;
  return path;
}
}  // namespace

std::string DataDirectory::DefaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return (std::filesystem::path(xdg) / "chompcity").string();
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (std::filesystem::path(home) / ".local" / "share" / "chompcity").string();
  }
  return (std::filesystem::temp_directory_path() / "chompcity").string();
}

const std::string& DataDirectory::Path() {
  std::string& resolved = Resolved();
  if (resolved.empty()) {
    resolved = Override().empty() ? DefaultPath() : Override();
  }
  return resolved;
}

void DataDirectory::SetOverride(const std::string& path) {
  Override() = path;
  // References handed out earlier by Path() refer to this same string and change with it.
  Resolved().clear();
}

bool DataDirectory::Ensure() {
  std::error_code ec;
  std::filesystem::create_directories(Path(), ec);
  // Asks about the folder itself, because create_directories also returns false when it already
  // exists.
  return std::filesystem::is_directory(Path(), ec);
}

}  // namespace platform
