#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Where the interface font finds a character it lacks: on the desktop the
/// installed fonts (through fontconfig), in the browser the fonts bundled
/// with the page.
class FallbackFonts {
 public:
  /// Font files (path and face index) that may draw the code point, best
  /// match for the style first; the caller still checks the glyph.
  static std::vector<std::pair<std::string, int>> For(uint32_t codePoint, bool bold);
};

}  // namespace engine
