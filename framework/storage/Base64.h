#pragma once

#include <string>
#include <string_view>

namespace Orvane {

/// Standard Base64 with padding and no line breaks.
class Base64 {
 public:
  /// The Base64 text of the bytes.
  static std::string Encode(std::string_view bytes);
  /// The bytes of a Base64 text; throws StorageFormatError for any text that
  /// is not strictly of this form (wrong alphabet, length or padding).
  static std::string Decode(std::string_view text);
};

}  // namespace Orvane
