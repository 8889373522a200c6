#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// What the tags around a character ask of it.
struct RichStyle {
  bool bold = false;
  bool italic = false;
  /// Em height in the text's own units; unset keeps the text's size.
  std::optional<float> size;
  /// Replaces the text's colour; unset keeps it.
  std::optional<Color> color;
};

/// One character to show, with the byte where it starts and its style.
struct StyledCodepoint {
  uint32_t codepoint = 0;
  size_t byteIndex = 0;
  RichStyle style;
};

/// Reads the markup that names and the game's texts are written with:
/// <b>, <i>, <color=#RRGGBB[AA] | #RGB | name> and <size=N | N%>, each closed
/// by its </tag>. Anything else that looks like a tag ("<KIWI>", "a < b",
/// a closing tag with nothing open) is shown as it was typed, so a player's
/// name is never swallowed. A tag left open runs to the end of the text.
class RichText {
 public:
  /// The characters of text with their styles; baseSize resolves percent sizes.
  static std::vector<StyledCodepoint> Parse(std::string_view text, float baseSize);
  /// The characters of text, unstyled (markup off).
  static std::vector<StyledCodepoint> Plain(std::string_view text);
  /// A colour from "#RGB", "#RRGGBB", "#RRGGBBAA" or a common name.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
