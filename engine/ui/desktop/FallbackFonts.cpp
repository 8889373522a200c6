#include "engine/ui/FallbackFonts.h"

#include <fontconfig/fontconfig.h>

#include <vector>

namespace engine {
namespace {

// Releases a fontconfig object at the end of a scope.
template <class T, void (*Free)(T*)>
struct FcHandle {
  T* p;
  ~FcHandle() {
    if (p) Free(p);
  }
};

// fontconfig is started on the first look-up and its caches are handed back
// when the process ends, so leak checks see a clean exit.
struct FontconfigLibrary {
  FontconfigLibrary() { ok = FcInit() == FcTrue; }
  ~FontconfigLibrary() {
    if (ok) FcFini();
  }
  bool ok = false;
};

}  // namespace

// Installed fonts that can draw the code point, best match for the style
// first. Colour emoji fonts are left out: they are fixed-size bitmaps that
// our one-channel atlas would show as blots.
std::vector<std::pair<std::string, int>> FallbackFonts::For(uint32_t cp, bool bold) {
  std::vector<std::pair<std::string, int>> out;
  static FontconfigLibrary library;
  if (!library.ok) return out;
  FcHandle<FcPattern, FcPatternDestroy> pattern{FcPatternCreate()};
  FcHandle<FcCharSet, FcCharSetDestroy> chars{FcCharSetCreate()};
  if (!pattern.p || !chars.p) return out;
  FcCharSetAddChar(chars.p, cp);
  FcPatternAddCharSet(pattern.p, FC_CHARSET, chars.p);
  FcPatternAddString(pattern.p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddBool(pattern.p, FC_SCALABLE, FcTrue);
  FcPatternAddInteger(pattern.p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern.p, FcMatchPattern);
  FcDefaultSubstitute(pattern.p);
  FcResult result;
  FcHandle<FcFontSet, FcFontSetDestroy> fonts{FcFontSort(nullptr, pattern.p, FcTrue, nullptr, &result)};
  if (!fonts.p) return out;
  for (int i = 0; i < fonts.p->nfont && out.size() < 4; ++i) {
    FcPattern* f = fonts.p->fonts[i];
    FcCharSet* has = nullptr;
    FcChar8* file = nullptr;
    FcBool color = FcFalse, scalable = FcTrue;
    int index = 0;
    if (FcPatternGetCharSet(f, FC_CHARSET, 0, &has) != FcResultMatch || !FcCharSetHasChar(has, cp)) continue;
    if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetBool(f, FC_COLOR, 0, &color);
    FcPatternGetBool(f, FC_SCALABLE, 0, &scalable);
    if (color || !scalable) continue;
    FcPatternGetInteger(f, FC_INDEX, 0, &index);
    out.emplace_back(reinterpret_cast<const char*>(file), index);
  }
  return out;
}

}  // namespace engine
