#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes pictures as PNG files (libpng), atomically: a temporary file is
/// written and renamed over the target, so a reader never sees half a file.
class PngWriter {
 public:
  /// Writes RGBA rows, top row first. False (with an error logged) on failure.
  static bool WriteRgba(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine
