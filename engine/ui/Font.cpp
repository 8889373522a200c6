#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/ui/FallbackFonts.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {
namespace {

constexpr int kBuckets[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160, 200};
const char* const kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// SDL_ttf needs no window: it is started once for the process and stopped
// after every font has been closed (fonts are function statics made later).
struct TtfLibrary {
  TtfLibrary() { ok = TTF_WasInit() || TTF_Init() == 0; }
  ~TtfLibrary() {
    if (ok) TTF_Quit();
  }
  bool ok = false;
};
TtfLibrary& Library() {
  static TtfLibrary library;
  return library;
}

uint64_t Key(uint32_t a, int bucket) { return (static_cast<uint64_t>(bucket) << 32) | a; }
// Code points take 21 bits (what the decoder reads never more), a bucket the 22 left.
uint64_t PairKey(uint32_t previous, uint32_t cp, int bucket) {
  constexpr uint64_t kCodeMask = (1u << 21) - 1;
  return (static_cast<uint64_t>(bucket) << 42) | ((previous & kCodeMask) << 21) | (cp & kCodeMask);
}

// The bucket fallback fonts are tried at; whether a font has a glyph does
// not depend on its size.
constexpr int kProbeBucket = 16;

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;
  int size = 0;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

Font::Font(std::string path, bool bold) : path_(std::move(path)), bold_(bold) { sources_.push_back({path_, 0}); }

Font::~Font() = default;

Font& Font::Get(FontStyle style) {
  Library();
  static Font regular(kRegular, false);
  static Font bold(kBold, true);
  return style == FontStyle::Bold ? bold : regular;
}

int Font::BucketFor(float pixelSize) {
  for (int b : kBuckets) {
    if (static_cast<float>(b) >= pixelSize) return b;
  }
  return kBuckets[std::size(kBuckets) - 1];
}

Font::Face* Font::OpenSource(int source, int bucket) const {
  Face* face = FaceOf(source, bucket);
  if (!face || face->size == bucket) return face;
  // Text is laid out a string at a time at one size, so the size seldom
  // changes between calls.
  if (TTF_SetFontSize(face->font, bucket) != 0) return nullptr;
  face->size = bucket;
  return face;
}

Font::Face* Font::FaceOf(int source, int sizeIfNew) const {
  // A file is opened once, whatever sizes it is drawn at: opening unpacks it
  // (a WOFF file is inflated whole), while a new size is a few metrics.
  auto it = faces_.find(source);
  if (it != faces_.end()) return it->second.get();
  const Source& src = sources_[static_cast<size_t>(source)];
  auto face = std::make_unique<Face>();
  if (Library().ok) face->font = TTF_OpenFontIndex(src.path.c_str(), sizeIfNew, src.index);
  if (!face->font) {
    if (source == 0 && !missingLogged_) {
      Log::Warning("Font '" + path_ + "' cannot be opened; text is measured roughly and not drawn.");
      missingLogged_ = true;
    }
    faces_.emplace(source, nullptr);  // asked once; a missing file stays missing
    return nullptr;
  }
  TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
  face->size = sizeIfNew;
  Face* raw = face.get();
  faces_.emplace(source, std::move(face));
  return raw;
}

int Font::SourceFor(uint32_t cp) {
  if (cp < 0x250) return 0;  // Latin: the main font has it, no look-up needed
  if (auto it = sourceOf_.find(cp); it != sourceOf_.end()) return it->second;
  Face* main = FaceOf(0, kProbeBucket);
  int source = main && TTF_GlyphIsProvided32(main->font, cp) ? 0 : FindFallback(cp);
  sourceOf_.emplace(cp, source);
  return source;
}

int Font::FindFallback(uint32_t cp) {
  // A font already in use is tried first: one face for a whole CJK name.
  for (size_t i = 1; i < sources_.size(); ++i) {
    Face* f = FaceOf(static_cast<int>(i), kProbeBucket);
    if (f && TTF_GlyphIsProvided32(f->font, cp)) return static_cast<int>(i);
  }
  for (const auto& [path, index] : FallbackFonts::For(cp, bold_)) {
    sources_.push_back({path, index});
    const int source = static_cast<int>(sources_.size() - 1);
    Face* f = FaceOf(source, kProbeBucket);
    if (f && TTF_GlyphIsProvided32(f->font, cp)) return source;
    sources_.pop_back();
    faces_.erase(source);
  }
  return 0;  // nothing has it: the main font's box, at least measured right
}

bool Font::HasGlyph(uint32_t cp) {
  Face* f = FaceOf(SourceFor(cp), kProbeBucket);
  return f && TTF_GlyphIsProvided32(f->font, cp);
}

float Font::Advance(uint32_t cp, int bucket) {
  auto key = Key(cp, bucket);
  if (auto it = advances_.find(key); it != advances_.end()) return it->second;
  float adv = 0.55f * static_cast<float>(bucket);
  if (Face* f = OpenSource(SourceFor(cp), bucket)) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) adv = static_cast<float>(advance);
  }
  advances_.emplace(key, adv);
  return adv;
}

float Font::Kerning(uint32_t previous, uint32_t cp, int bucket) {
  // Only glyphs of one face kern against each other.
  int source = SourceFor(cp);
  if (SourceFor(previous) != source) return 0.0f;
  const uint64_t key = PairKey(previous, cp, bucket);
  if (auto it = kernings_.find(key); it != kernings_.end()) return it->second;
  Face* f = OpenSource(source, bucket);
  const float kern = f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->font, previous, cp)) : 0.0f;
  kernings_.emplace(key, kern);
  return kern;
}

float Font::LineHeight(int bucket) {
  Face* f = Open(bucket);
  return f ? static_cast<float>(TTF_FontLineSkip(f->font)) : 1.17f * static_cast<float>(bucket);
}

float Font::Ascent(int bucket) {
  Face* f = Open(bucket);
  return f ? static_cast<float>(TTF_FontAscent(f->font)) : 0.93f * static_cast<float>(bucket);
}

float Font::Descent(int bucket) {
  Face* f = Open(bucket);
  return f ? -static_cast<float>(TTF_FontDescent(f->font)) : 0.24f * static_cast<float>(bucket);
}

const std::shared_ptr<Texture>& Font::atlas() const { return GlyphAtlas::Instance().texture(); }

uint64_t Font::atlasGeneration() const { return GlyphAtlas::Instance().generation(); }

const GlyphImage& Font::Glyph(uint32_t cp, int bucket) {
  GlyphAtlas& atlas = GlyphAtlas::Instance();
  if (glyphsGeneration_ != atlas.generation()) {
    glyphs_.clear();  // the atlas started over; every picture must be made again
    glyphsGeneration_ = atlas.generation();
  }
  auto key = Key(cp, bucket);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  GlyphImage image;
  Face* f = OpenSource(SourceFor(cp), bucket);
  SDL_Surface* s = f ? TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = argb;
  }
  if (s) {
    auto alphaAt = [s](int x, int y) {
      auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
      uint32_t px;
      std::memcpy(&px, row + static_cast<ptrdiff_t>(x) * 4, 4);
      return static_cast<uint8_t>(px >> 24);
    };
    // Crop to the inked part so the atlas holds no empty space.
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
      for (int x = 0; x < s->w; ++x) {
        if (alphaAt(x, y) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
    }
    if (x1 >= x0) {
      int w = x1 - x0 + 1, h = y1 - y0 + 1, ax = 0, ay = 0;
      if (!atlas.Pack(w, h, ax, ay)) {
        // Full: start over. Glyphs already handed out this frame may show
        // wrong for one frame, then text rebuilds against the new generation.
        atlas.Reset();
        glyphs_.clear();
        glyphsGeneration_ = atlas.generation();
        atlas.Pack(w, h, ax, ay);
      }
      const int stride = atlas.width();
      auto& px = atlas.texture()->mutablePixels();
      for (int row = 0; row < h; ++row) {
        int dy = ay + (h - 1 - row);  // atlas rows run bottom-up
        for (int col = 0; col < w; ++col) {
          px[static_cast<size_t>(dy) * static_cast<size_t>(stride) + static_cast<size_t>(ax + col)] = alphaAt(x0 + col, y0 + row);
        }
      }
      atlas.texture()->ApplyRows(ay, h);
      int minx, maxx, miny, maxy, advance;
      TTF_GlyphMetrics32(f->font, cp, &minx, &maxx, &miny, &maxy, &advance);
      float ascent = static_cast<float>(TTF_FontAscent(f->font));
      image.left = static_cast<float>(x0 + std::min(0, minx));
      image.bottom = ascent - static_cast<float>(y1 + 1);
      image.width = static_cast<float>(w);
      image.height = static_cast<float>(h);
      image.uv = atlas.UvOf(ax, ay, w, h);
    }
    SDL_FreeSurface(s);
  }
  return glyphs_.emplace(key, image).first->second;
}

}  // namespace engine
