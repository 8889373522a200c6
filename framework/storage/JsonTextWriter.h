#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvane {

/// Writes compact JSON straight into a text buffer, in the very form
/// nlohmann's dump(-1) with replacement of bad UTF-8 gives, so that a record
/// saved many times a match needs no tree of values built and torn down.
/// Members and items are separated by the writer; the caller only opens,
/// names, writes and closes.
class JsonTextWriter {
 public:
  /// Appends to the buffer; clear it first to reuse its room.
  explicit JsonTextWriter(std::string& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  /// The name of the next member.
  void Key(std::string_view name);
  void Int(int64_t value);
  /// Written like nlohmann writes a double: shortest round trip, "null" when not finite.
  void Double(double value);
  /// Escaped like nlohmann: quote, backslash and control characters; bad UTF-8 becomes U+FFFD.
  void String(std::string_view text);
  /// A named member of a whole number.
  void Member(std::string_view name, int64_t value) {
    Key(name);
    Int(value);
  }
  /// A named member of text.
  void Member(std::string_view name, std::string_view text) {
    Key(name);
    String(text);
  }

 private:
  void Separate();
  void EscapedValid(std::string_view text);

  std::string& out_;
  bool needComma_ = false;
};

}  // namespace Orvane
