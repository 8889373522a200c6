#include "framework/storage/JsonTextWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Orvane {
namespace {
// True when the text is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF): the same bytes nlohmann's decoder accepts.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t more = 0;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i - 1 < more) return false;
    for (size_t k = 1; k <= more; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if (b < lo || b > hi) return false;
      lo = 0x80;
      hi = 0xBF;
    }
    i += more + 1;
  }
  return true;
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }
}  // namespace

void JsonTextWriter::Separate() {
  if (needComma_) out_.push_back(',');
  needComma_ = true;
}

void JsonTextWriter::BeginObject() {
  Separate();
  out_.push_back('{');
  needComma_ = false;
}

void JsonTextWriter::EndObject() {
  out_.push_back('}');
  needComma_ = true;
}

void JsonTextWriter::BeginArray() {
  Separate();
  out_.push_back('[');
  needComma_ = false;
}

void JsonTextWriter::EndArray() {
  out_.push_back(']');
  needComma_ = true;
}

void JsonTextWriter::Key(std::string_view name) {
  String(name);
  out_.push_back(':');
  needComma_ = false;
}

void JsonTextWriter::Int(int64_t value) {
  Separate();
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, static_cast<size_t>(end - digits));
}

void JsonTextWriter::Double(double value) {
  Separate();
  if (!std::isfinite(value)) {
    out_.append("null");
    return;
  }
  // nlohmann's own shortest form ("0.1", "1e-07", "2.0"), so the text matches its dump to the byte.
  char digits[64];
  const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, value);
  out_.append(digits, static_cast<size_t>(end - digits));
}

void JsonTextWriter::String(std::string_view text) {
  Separate();
  // Names and dates are plain ASCII: one look at each byte, one copy.
  size_t plain = 0;
  while (plain < text.size() && static_cast<unsigned char>(text[plain]) < 0x80 &&
         !NeedsEscape(static_cast<unsigned char>(text[plain]))) {
    ++plain;
  }
  if (plain == text.size()) {
    out_.push_back('"');
    out_.append(text);
    out_.push_back('"');
    return;
  }
  if (!IsValidUtf8(text.substr(plain))) {
    // Damaged text is rare: nlohmann's own replacement rules, to the byte, are worth a value built here.
    out_.append(nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return;
  }
  out_.push_back('"');
  EscapedValid(text);
  out_.push_back('"');
}

void JsonTextWriter::EscapedValid(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  size_t plain = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c)) continue;
    out_.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (c) {
      case '"': out_.append("\\\""); break;
      case '\\': out_.append("\\\\"); break;
      case '\b': out_.append("\\b"); break;
      case '\t': out_.append("\\t"); break;
      case '\n': out_.append("\\n"); break;
      case '\f': out_.append("\\f"); break;
      case '\r': out_.append("\\r"); break;
      default: {
        const char u[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out_.append(u, sizeof u);
      }
    }
  }
  out_.append(text.data() + plain, text.size() - plain);
}

}  // namespace Orvane
