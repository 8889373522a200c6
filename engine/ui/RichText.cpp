/*
 * Turns marked-up text into a list of characters, each with its style and byte position. Parse
 * walks the decoded characters once; at a '<' it asks TagAt for the tag's bytes and has Apply
 * change the Stacks. If either refuses, the '<' is output like any other character. Each output
 * character copies the style in force at that moment, so later tags do not affect it.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

using Decoded = std::vector<std::pair<uint32_t, size_t>>;

// A tag is short and holds no other '<'; past this it is just text.
constexpr size_t kLongestTag = 40;

// The tags open at this point. Each kind is tracked apart, so tags may overlap: after opening b,
// then i, then closing b, italic stays on.
struct Stacks {
  int bold = 0;
  int italic = 0;
  std::vector<float> sizes;
  std::vector<Color> colors;

  // The innermost size and colour win, and closing them brings back the ones outside; an empty
  // stack leaves the field unset.
  RichStyle Current() const {
    RichStyle s;
    s.bold = bold > 0;
    s.italic = italic > 0;
    if (!sizes.empty()) s.size = sizes.back();
    if (!colors.empty()) s.color = colors.back();
    return s;
  }
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Strips one matching pair of quotes; a lone or mismatched quote stays and becomes part of the
// value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> ParseSize(std::string_view v, float baseSize) {
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The number must use up the whole value, so "12px" is refused, as are zero, negatives and sizes
  // above 10000.
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0 || n > 10000) return std::nullopt;
  // With a base size of 20, "150%" gives 30. The base is the text's own size, not an enclosing
  // size tag's.
  return percent ? baseSize * n / 100.0f : n;
}

// Applies one tag; false when it is not one we know (it then shows as text).
bool Apply(std::string_view tag, Stacks& st, float baseSize) {
  // Matching ignores case but not spaces: "B" opens bold, while "b " is unknown.
  std::string t = Lower(tag);
  if (t == "b") return ++st.bold, true;
  if (t == "i") return ++st.italic, true;
  if (t == "/b") return st.bold > 0 ? (--st.bold, true) : false;
  if (t == "/i") return st.italic > 0 ? (--st.italic, true) : false;
  if (t == "/size") return st.sizes.empty() ? false : (st.sizes.pop_back(), true);
  if (t == "/color") return st.colors.empty() ? false : (st.colors.pop_back(), true);
  auto eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  std::string name = Lower(tag.substr(0, eq));
  std::string_view value = Unquote(tag.substr(eq + 1));
  if (name == "size") {
    auto size = ParseSize(value, baseSize);
    if (size) st.sizes.push_back(*size);
    return size.has_value();
  }
  if (name == "color") {
    auto color = RichText::ParseColor(value);
    if (color) st.colors.push_back(*color);
    return color.has_value();
  }
  return false;
}

// The tag that opens at index i, as bytes of text, or nothing.
std::optional<std::pair<std::string_view, size_t>> TagAt(std::string_view text, const Decoded& cps, size_t i) {
  // The limit counts characters, not bytes, and includes the closing '>', so at most 39 can stand
  // between the brackets.
  for (size_t j = i + 1; j < cps.size() && j <= i + kLongestTag; ++j) {
    if (cps[j].first == '<') return std::nullopt;
    if (cps[j].first != '>') continue;
    // '<' takes one byte in UTF-8, so the tag's content starts one byte on. The index j is
    // returned too, so that Parse can jump to the '>'.
    size_t from = cps[i].second + 1, to = cps[j].second;
    return std::make_pair(text.substr(from, to - from), j);
  }
  return std::nullopt;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

std::vector<StyledCodepoint> RichText::Plain(std::string_view text) {
  std::vector<StyledCodepoint> out;
  for (auto [cp, at] : TextLayout::Decode(text)) out.push_back({cp, at, {}});
  return out;
}

std::vector<StyledCodepoint> RichText::Parse(std::string_view text, float baseSize) {
  Decoded cps = TextLayout::Decode(text);
  std::vector<StyledCodepoint> out;
  out.reserve(cps.size());
  Stacks st;
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i].first == '<') {
      auto tag = TagAt(text, cps, i);
      if (tag && Apply(tag->first, st, baseSize)) {
        // Lands on the '>', which the loop's own increment then passes.
        i = tag->second;
        continue;
      }
    }
    // After a refused tag just the '<' is output here; the scan goes on with the next character,
    // so a valid tag further on still works.
    out.push_back({cps[i].first, cps[i].second, st.Current()});
  }
  return out;
}

std::optional<Color> RichText::ParseColor(std::string_view v) {
  if (!v.empty() && v.front() == '#') {
    std::string_view h = v.substr(1);
    if (h.size() != 3 && h.size() != 6 && h.size() != 8) return std::nullopt;
    int d[8] = {};
    for (size_t k = 0; k < h.size(); ++k) {
      d[k] = Hex(h[k]);
      if (d[k] < 0) return std::nullopt;
    }
    // A short form digit is doubled, as 8 * 17 = 136 equals hex 88; longer forms join two digits,
    // so "80" gives 8 * 16 + 0 = 128.
    auto byte = [&](size_t k) { return static_cast<uint8_t>(h.size() == 3 ? d[k] * 17 : d[2 * k] * 16 + d[2 * k + 1]); };
    // Only the eight-digit form has a fourth byte; the others are opaque.
    uint8_t a = h.size() == 8 ? byte(3) : 255;
    return Color::FromBytes(byte(0), byte(1), byte(2), a);
  }
  // "green" is the darker 0, 128, 0, while "lime" takes Color::green(). Keys must be lower case,
  // because the name is lowered before comparing.
  static const std::pair<const char*, Color> kNames[] = {
      {"white", Color::white()},    {"black", Color::black()},
      {"red", Color::red()},        {"green", Color::FromBytes(0, 128, 0)},
      {"lime", Color::green()},     {"blue", Color::blue()},
      {"yellow", Color::FromBytes(255, 255, 0)}, {"cyan", Color::FromBytes(0, 255, 255)},
      {"magenta", Color::FromBytes(255, 0, 255)}, {"orange", Color::FromBytes(255, 165, 0)},
      {"purple", Color::FromBytes(128, 0, 128)}, {"brown", Color::FromBytes(165, 42, 42)},
      {"grey", Color::gray()},      {"gray", Color::gray()},
  };
  std::string name = Lower(v);
  for (const auto& [n, c] : kNames) {
    if (name == n) return c;
  }
  return std::nullopt;
}

}  // namespace engine
