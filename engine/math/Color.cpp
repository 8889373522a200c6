/*
 * Builds opaque colours from hue, saturation and value or from hex text.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
  // Hue wraps, so 1.25 acts as 0.25; at full s and v that gives hp 1.5, x 0.5 and the colour (0.5,
  // 1, 0).
  h = h - std::floor(h);
  float c = v * s;
  float hp = h * 6.0f;
  float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
  float r = 0, g = 0, b = 0;
  // A tiny negative hue can round up to 1 when wrapped; the remainder brings sector 6 back to 0.
  switch (static_cast<int>(hp) % 6) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  float m = v - c;
  return {r + m, g + m, b + m, 1.0f};
}


std::optional<Color> Color::ParseHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // Each cast keeps the low byte: "#ff8000" gives 255, 128, 0.
  return FromBytes(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
}

}  // namespace engine
