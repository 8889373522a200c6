#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace engine {
namespace {

struct Line {
  size_t begin;  // index into the code points
  size_t end;
  float width;
};

float WidthOf(const std::vector<std::pair<uint32_t, size_t>>& cps, size_t b, size_t e, Font& font, int bucket) {
  float w = 0;
  for (size_t i = b; i < e; ++i) {
    if (i > b) w += font.Kerning(cps[i - 1].first, cps[i].first, bucket);
    w += font.Advance(cps[i].first, bucket);
  }
  return w;
}

// Greedy breaking at spaces; a word longer than the line breaks inside.
std::vector<Line> BreakLines(const std::vector<std::pair<uint32_t, size_t>>& cps, Font& font, int bucket,
                             float maxWidth) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start <= cps.size()) {
    size_t nl = start;
    while (nl < cps.size() && cps[nl].first != '\n') ++nl;
    size_t b = start;
    while (true) {
      if (maxWidth <= 0 || WidthOf(cps, b, nl, font, bucket) <= maxWidth) {
        lines.push_back({b, nl, WidthOf(cps, b, nl, font, bucket)});
        break;
      }
      size_t cut = b, lastSpace = b;
      float w = 0;
      while (cut < nl) {
        float adv = font.Advance(cps[cut].first, bucket);
        if (w + adv > maxWidth && cut > b) break;
        if (cps[cut].first == ' ') lastSpace = cut;
        w += adv;
        ++cut;
      }
      size_t end = lastSpace > b ? lastSpace : cut;
      lines.push_back({b, end, WidthOf(cps, b, end, font, bucket)});
      b = end;
      while (b < nl && cps[b].first == ' ') ++b;
      if (b >= nl) break;
    }
    start = nl + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::pair<uint32_t, size_t>> TextLayout::Decode(std::string_view s) {
  std::vector<std::pair<uint32_t, size_t>> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (cc >> 6) == 2;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    out.emplace_back(ok ? cp : 0xFFFDu, i);
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextLayoutSettings& st) {
  TextLayoutResult out;
  Font& font = Font::Get(st.style);
  out.bucket = Font::BucketFor(st.fontSize * st.pixelsPerUnit);
  out.scale = st.fontSize / static_cast<float>(out.bucket);
  auto cps = Decode(text);
  float maxWidth = st.wrap ? st.rect.width / out.scale : 0.0f;
  auto lines = BreakLines(cps, font, out.bucket, maxWidth);
  float lineHeight = font.LineHeight(out.bucket) * st.lineSpacing;
  float ascent = font.Ascent(out.bucket), descent = font.Descent(out.bucket);
  float blockHeight = ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
  float widest = 0;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  out.size = {widest * out.scale, blockHeight * out.scale};
  out.lineCount = static_cast<int>(lines.size());

  int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  const Rect& r = st.rect;
  float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + out.size.y * 0.5f : r.yMin() + out.size.y;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    float w = l.width * out.scale;
    float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w * 0.5f : r.xMax() - w;
    float baseline = top - (ascent + lineHeight * static_cast<float>(li)) * out.scale;
    out.lineStarts.push_back({x, baseline});
    float pen = 0;
    for (size_t i = l.begin; i < l.end; ++i) {
      if (i > l.begin) pen += font.Kerning(cps[i - 1].first, cps[i].first, out.bucket);
      out.glyphs.push_back({cps[i].first, x + pen * out.scale, baseline, cps[i].second});
      pen += font.Advance(cps[i].first, out.bucket);
    }
  }
  return out;
}

Vector2 TextLayout::Measure(std::string_view text, FontStyle style, float fontSize, float maxWidth) {
  TextLayoutSettings st;
  st.style = style;
  st.fontSize = fontSize;
  st.wrap = maxWidth > 0;
  st.rect = {0, 0, maxWidth, 0};
  return Layout(text, st).size;
}

}  // namespace engine
