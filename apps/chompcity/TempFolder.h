#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

/// Makes a fresh folder of its own under the system's temporary folder
/// ("" when it cannot), for runs that must never touch the player's data.
inline std::string MakeTempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}
