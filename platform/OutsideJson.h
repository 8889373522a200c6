#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/OrderedJsonParser.h"

namespace platform {

/// JSON that comes from outside the program (a server, a stored file, a
/// replay) is parsed only through here. The parser itself keeps no stack of
/// its own, but printing, copying and comparing a value recurse once per
/// level, so a document nested a hundred thousand deep would overflow the
/// stack the moment it was used. Anything deeper than MaxDepth is refused
/// before it is parsed; nothing the game reads needs more than a handful of
/// levels.
class OutsideJson {
 public:
  /// The deepest nesting of arrays and objects taken.
  static constexpr int MaxDepth = 64;

  /// True when the text's arrays and objects nest at most maxDepth deep.
  /// One pass, no recursion; brackets inside strings do not count. It does
  /// not check that the text is JSON.
  static bool DepthWithin(std::string_view text, int maxDepth = MaxDepth);

  /// The parsed value; a discarded value when the text is not JSON or nests too deep.
  template <class Json = nlohmann::json>
  static Json Parse(std::string_view text) {
    if (!DepthWithin(text)) return Json(Json::value_t::discarded);
    if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) return OrderedJsonParser::Parse(text);
    else return Json::parse(text, nullptr, false);
  }
  /// The parsed value when it is a JSON object; nothing otherwise.
  template <class Json = nlohmann::json>
  static std::optional<Json> ParseObject(std::string_view text) {
    Json j = Parse<Json>(text);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
  }
};

}  // namespace platform
