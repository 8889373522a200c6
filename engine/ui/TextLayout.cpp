/*
 * Turns a string and its settings into glyphs with pen positions. The string becomes items that
 * carry face, size bucket and advance, the items are broken into lines, and each line gets its
 * metrics, baseline and aligned left end. Layout keeps recent answers per thread and calls
 * LayoutNow for a new key; Measure goes through Layout too, so measuring and drawing can share an
 * answer. These steps ask the font for metrics, while QuadOf, called later for each placed glyph,
 * asks it for the glyph's picture.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// How far an italic glyph's top leans right, per unit of height.
constexpr float kItalicSlant = 0.2f;

// A character ready to place: its face, size and advance in caller units.
struct Item {
  uint32_t cp;
  size_t byte;
  FontStyle style;
  int bucket;
  float scale;
  float kern;     // extra advance before it, against the one before
  float advance;
  bool italic;
  std::optional<Color> color;
};

// A half-open range, so begin == end is an empty line. Newlines and the spaces dropped at a wrap
// lie outside the ranges.
struct Line {
  size_t begin;  // index into the items
  size_t end;
  float width;
};

std::vector<Item> Items(std::string_view text, const TextLayoutSettings& st) {
  std::vector<StyledCodepoint> cps = st.richText ? RichText::Parse(text, st.fontSize) : RichText::Plain(text);
  std::vector<Item> items;
  items.reserve(cps.size());
  for (const StyledCodepoint& c : cps) {
    float size = c.style.size.value_or(st.fontSize);
    FontStyle face = c.style.bold ? FontStyle::Bold : st.style;
    // The bucket is picked for the size on screen, and scale brings its metrics back to caller
    // units. Size 36 at 2 pixels per unit asks for 72; if the bucket is 72, scale is 36 / 72 =
    // 0.5.
    int bucket = Font::BucketFor(size * st.pixelsPerUnit);
    float scale = size / static_cast<float>(bucket);
    Font& font = Font::Get(face);
    float kern = 0;
    // A kerning pair has meaning only within one face at one bucket, so a change of either through
    // markup leaves the kern at 0.
    if (!items.empty() && items.back().style == face && items.back().bucket == bucket) {
      kern = font.Kerning(items.back().cp, c.codepoint, bucket) * scale;
    }
    items.push_back({c.codepoint, c.byteIndex, face, bucket, scale, kern, font.Advance(c.codepoint, bucket) * scale,
                     c.style.italic, c.style.color});
  }
  return items;
}

// The first item's kern is left out because nothing stands before it on the line. LayoutNow moves
// its pen by the same rule, so the two must change together.
float WidthOf(const std::vector<Item>& items, size_t b, size_t e) {
  float w = 0;
  for (size_t i = b; i < e; ++i) w += (i > b ? items[i].kern : 0.0f) + items[i].advance;
  return w;
}

// Greedy breaking at spaces; a word longer than the line breaks inside.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  // The bound is <= so that empty text still gives one empty line, which LayoutNow needs for
  // metrics.front(). "a\n" gives the lines [0,1) and [2,2).
  while (start <= items.size()) {
    size_t nl = start;
    while (nl < items.size() && items[nl].cp != '\n') ++nl;
    size_t b = start;
    while (true) {
      if (maxWidth <= 0 || WidthOf(items, b, nl) <= maxWidth) {
        lines.push_back({b, nl, WidthOf(items, b, nl)});
        break;
      }
      size_t cut = b, lastSpace = b;
      float w = 0;
      while (cut < nl) {
        // The test cut > b lets one item through even when it is wider than the line, so the loop
        // moves forward at any width.
        if (w + items[cut].advance > maxWidth && cut > b) break;
        if (items[cut].cp == ' ') lastSpace = cut;
        w += items[cut].advance;
        ++cut;
      }
      // With advances of 1 and a width of 5, "aaa bbb" stops at cut 5 with lastSpace 3. The line
      // is [0,3), and the next starts at 4, past the space.
      size_t end = lastSpace > b ? lastSpace : cut;
      lines.push_back({b, end, WidthOf(items, b, end)});
      b = end;
      while (b < nl && items[b].cp == ' ') ++b;
      // If only spaces were left, the paragraph ends here without an extra empty line.
      if (b >= nl) break;
    }
    start = nl + 1;
  }
  return lines;
}

// Height above and depth below the baseline and the distance to the next
// line, in caller units: the largest of the line's glyphs, or the text's
// own size for an empty line.
struct LineMetrics {
  float ascent = 0, descent = 0, height = 0;
};

LineMetrics MetricsOf(const std::vector<Item>& items, const Line& l, const TextLayoutSettings& st, int baseBucket,
                      float baseScale) {
  // Line spacing stretches the distance between lines but not ascent or descent, so a single line
  // keeps its height whatever the spacing.
  auto measure = [&](FontStyle face, int bucket, float scale, LineMetrics& m) {
    Font& font = Font::Get(face);
    m.ascent = std::max(m.ascent, font.Ascent(bucket) * scale);
    m.descent = std::max(m.descent, font.Descent(bucket) * scale);
    m.height = std::max(m.height, font.LineHeight(bucket) * scale * st.lineSpacing);
  };
  LineMetrics m;
  if (l.begin == l.end) measure(st.style, baseBucket, baseScale, m);
  for (size_t i = l.begin; i < l.end; ++i) measure(items[i].style, items[i].bucket, items[i].scale, m);
  return m;
}

}  // namespace

// Pairs each code point with the offset of its first byte, so callers can map glyphs back to the
// string.
std::vector<std::pair<uint32_t, size_t>> TextLayout::Decode(std::string_view s) {
  std::vector<std::pair<uint32_t, size_t>> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length, 0 meaning it can't start a character. The bytes C3
    // A9 give length 2, then (3 << 6) | 0x29 = 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    out.emplace_back(ok ? cp : 0xFFFDu, i);
    // After a bad sequence only one byte is skipped, so a good character right behind it is still
    // read: E2 41 gives U+FFFD, then "A".
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}

namespace {

// Text is asked for its layout every time its mesh is built or measured, mostly with the string
// and box of the last time; the answer rests on metrics alone (no atlas), so it can be kept.
constexpr size_t kKeptLayouts = 512;

// Copies raw bytes, so use it with plain values that have no padding; padding bytes could make
// equal settings differ.
template <typename T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A new setting that affects the layout must be added here, or calls differing only in it would
// share an answer. The text goes last, after the fixed-size fields, so its length can't blur where
// they end.
std::string KeyOf(std::string_view text, const TextLayoutSettings& st) {
  std::string key;
  key.reserve(text.size() + 48);
  Append(key, st.style);
  Append(key, st.fontSize);
  Append(key, st.pixelsPerUnit);
  Append(key, st.alignment);
  Append(key, st.wrap);
  Append(key, st.lineSpacing);
  Append(key, st.rect.x);
  Append(key, st.rect.y);
  Append(key, st.rect.width);
  Append(key, st.rect.height);
  Append(key, st.richText);
  key.append(text);
  return key;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextLayoutSettings& st) {
  // One store a thread, so layouts asked off the main thread need no lock.
  thread_local std::unordered_map<std::string, TextLayoutResult> kept;
  std::string key = KeyOf(text, st);
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  // A full store is emptied at once rather than entry by entry, which needs no record of use.
  if (kept.size() >= kKeptLayouts) kept.clear();
  TextLayoutResult out = LayoutNow(text, st);
  kept.emplace(std::move(key), out);
  return out;
}

TextLayoutResult TextLayout::LayoutNow(std::string_view text, const TextLayoutSettings& st) {
  TextLayoutResult out;
  out.bucket = Font::BucketFor(st.fontSize * st.pixelsPerUnit);
  out.scale = st.fontSize / static_cast<float>(out.bucket);
  std::vector<Item> items = Items(text, st);
  // Width 0 turns wrapping off in BreakLines, so a wrapped layout in a rectangle of zero width
  // also stays on one line per paragraph.
  auto lines = BreakLines(items, st.wrap ? st.rect.width : 0.0f);
  std::vector<LineMetrics> metrics;
  float widest = 0;
  for (const Line& l : lines) {
    metrics.push_back(MetricsOf(items, l, st, out.bucket, out.scale));
    widest = std::max(widest, l.width);
  }
  // Baselines from the top: the first line's ascent, then the larger line
  // distance of each neighbouring pair.
  std::vector<float> drops{metrics.front().ascent};
  // With a first ascent of 30 and line heights of 40 and 60, the drops are 30 and 30 + 60 = 90.
  for (size_t li = 1; li < lines.size(); ++li) {
    drops.push_back(drops.back() + std::max(metrics[li - 1].height, metrics[li].height));
  }
  out.size = {widest, drops.back() + metrics.back().descent};
  out.lineCount = static_cast<int>(lines.size());

  // Relies on TextAnchor listing its values row by row, three to a row: MiddleRight is 5, so
  // column 2, row 1.
  int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  const Rect& r = st.rect;
  // y grows upwards, so the block hangs down from top; for the lower row that puts its bottom edge
  // on yMin.
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + out.size.y * 0.5f : r.yMin() + out.size.y;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - l.width * 0.5f : r.xMax() - l.width;
    float baseline = top - drops[li];
    out.lineStarts.push_back({x, baseline});
    float pen = 0;
    for (size_t i = l.begin; i < l.end; ++i) {
      const Item& it = items[i];
      if (i > l.begin) pen += it.kern;
      out.glyphs.push_back({it.cp, x + pen, baseline, it.byte, it.style, it.bucket, it.scale, it.italic, it.color});
      pen += it.advance;
    }
  }
  return out;
}

bool TextLayout::QuadOf(const PlacedGlyph& g, Vector2 offset, GlyphQuad& q) {
  if (g.codepoint == ' ') return false;
  const GlyphImage& img = Font::Get(g.style).Glyph(g.codepoint, g.bucket);
  if (img.width <= 0) return false;
  float x0 = g.x + img.left * g.scale + offset.x, y0 = g.baseline + img.bottom * g.scale + offset.y;
  float x1 = x0 + img.width * g.scale, y1 = y0 + img.height * g.scale;
  // The lean is measured from the glyph's own baseline, without the offset, so shifted outline
  // copies slant alike. A corner 20 above the baseline moves right by 4; one below it moves left.
  float lean0 = g.italic ? (y0 - g.baseline - offset.y) * kItalicSlant : 0.0f;
  float lean1 = g.italic ? (y1 - g.baseline - offset.y) * kItalicSlant : 0.0f;
  q.corners[0] = {x0 + lean0, y0};
  q.corners[1] = {x0 + lean1, y1};
  q.corners[2] = {x1 + lean1, y1};
  q.corners[3] = {x1 + lean0, y0};
  q.uv = img.uv;
  return true;
}

Vector2 TextLayout::Measure(std::string_view text, FontStyle style, float fontSize, float maxWidth, bool richText) {
  TextLayoutSettings st;
  st.style = style;
  st.fontSize = fontSize;
  st.wrap = maxWidth > 0;
  st.rect = {0, 0, maxWidth, 0};
  st.richText = richText;
  return Layout(text, st).size;
}

}  // namespace engine
