#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// Reads JSON into objects that keep their members in the order of the text.
/// nlohmann's own reading of such an object searches all its members for
/// every new one, so a stored record of a few hundred thousand members took
/// minutes. This one reads the same values in the same order, and once an
/// object has more than a handful of members it finds them through an index
/// while the object is filled. A member given twice keeps the place of its
/// first and the value of its last, as nlohmann's reading does.
class OrderedJsonParser {
 public:
  /// The value of the whole text; a discarded value when it is not JSON.
  /// The caller checks the nesting depth first (see OutsideJson).
  static nlohmann::ordered_json Parse(std::string_view text);
};

}  // namespace platform
