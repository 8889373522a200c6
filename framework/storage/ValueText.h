#pragma once

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Orvane {

/// True for the value types that stores keep as their plain text form.
template <class T>
concept PlainValue = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

/// Text forms of plain values, culture-invariant so that a text written on
/// one device reads back on any other: integers in decimal, floating-point
/// numbers in their shortest round-trip form, booleans as True and False.
class ValueText {
 public:
  /// The text form of a plain value.
  template <PlainValue T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else {
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      return std::string(buffer, result.ptr);
    }
  }
  /// Parses the whole text (surrounding spaces allowed); false when it is not
  /// a value of T. Booleans accept True and False in any letter case.
  template <class T>
  static bool TryParse(std::string_view text, T& out) {
    text = Trim(text);
    if constexpr (std::is_same_v<T, bool>) {
      return ParseBool(text, out);
    } else {
      if (text.empty()) return false;
      if (text.front() == '+') text.remove_prefix(1);
      T value{};
      const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
      if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
      out = value;
      return true;
    }
  }
  /// Parses strictly; throws std::invalid_argument when the text is not a value of T.
  template <class T>
  static T Parse(std::string_view text) {
    T value{};
    if (!TryParse(text, value)) throw std::invalid_argument("text is not a value of the requested type");
    return value;
  }

 private:
  static std::string_view Trim(std::string_view text);
  static bool ParseBool(std::string_view text, bool& out);
};

}  // namespace Orvane
