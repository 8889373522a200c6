#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// One placed glyph: its code point and pen position on its baseline, in
/// the caller's units (canvas units or metres).
struct PlacedGlyph {
  uint32_t codepoint = 0;
  float x = 0;
  float baseline = 0;
  /// Index of the byte in the string where this glyph starts.
  size_t byteIndex = 0;
  /// The face, the size bucket and the scale from bucket pixels to the
  /// caller's units this glyph is drawn with (markup may change them).
  FontStyle style = FontStyle::Normal;
  int bucket = 16;
  float scale = 1;
  /// Slanted (markup <i>).
  bool italic = false;
  /// A colour from markup, in place of the text's own.
  std::optional<Color> color;
};

/// Where a placed glyph's picture goes: its four corners (bottom left, top
/// left, top right, bottom right; italic slants the top) and its atlas part.
struct GlyphQuad {
  Vector2 corners[4];
  Rect uv;
};

/// How to lay out a block of text.
struct TextLayoutSettings {
  FontStyle style = FontStyle::Normal;
  /// Height of an em in the caller's units.
  float fontSize = 36;
  /// Pixels per caller unit on screen, so glyphs are made at a sharp size.
  float pixelsPerUnit = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Breaks lines at spaces to fit the rectangle's width.
  bool wrap = true;
  /// Multiplies the distance between lines.
  float lineSpacing = 1.0f;
  /// The rectangle the text is aligned in.
  Rect rect;
  /// Reads <b>, <i>, <color=…> and <size=…> markup; off shows the string as typed.
  bool richText = false;
};

/// The result: glyphs, the size the text takes and the scale from the
/// font's bucket pixels to the caller's units.
struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  Vector2 size;
  int lineCount = 0;
  int bucket = 16;
  float scale = 1;
  /// Left end of each line and its baseline, for carets.
  std::vector<Vector2> lineStarts;
};

/// Lays text out with the interface font's metrics. Only metrics are used,
/// so it works without a window and gives the same answer headless.
class TextLayout {
 public:
  /// The same text and settings as a recent call give that call's answer without laying out again.
  static TextLayoutResult Layout(std::string_view text, const TextLayoutSettings& settings);
  /// Width and height of the text, wrapped at maxWidth when that is above 0.
  static Vector2 Measure(std::string_view text, FontStyle style, float fontSize, float maxWidth = 0,
                         bool richText = false);
  /// The picture of a placed glyph, moved by offset; false for glyphs with no ink.
  static bool QuadOf(const PlacedGlyph& glyph, Vector2 offset, GlyphQuad& quad);
  /// Decodes UTF-8; bad bytes read as U+FFFD.
  static std::vector<std::pair<uint32_t, size_t>> Decode(std::string_view text);

 private:
  static TextLayoutResult LayoutNow(std::string_view text, const TextLayoutSettings& settings);
};

}  // namespace engine
