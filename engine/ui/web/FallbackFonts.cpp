#include "engine/ui/FallbackFonts.h"

namespace engine {
namespace {

// The page bundles these beside the interface font (same paths as on a
// Debian desktop, so the font code reads them the same way): one face for
// Chinese, Japanese and Korean, one for Thai.
const char* const kCjk = "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf";
const char* const kThai = "/usr/share/fonts/truetype/tlwg/Garuda.ttf";
const char* const kThaiBold = "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf";

bool IsThai(uint32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }

}  // namespace

std::vector<std::pair<std::string, int>> FallbackFonts::For(uint32_t codePoint, bool bold) {
  if (IsThai(codePoint)) return {{bold ? kThaiBold : kThai, 0}, {kThai, 0}};
  return {{kCjk, 0}};
}

}  // namespace engine
