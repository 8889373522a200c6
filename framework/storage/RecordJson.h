#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/storage/JsonTextWriter.h"
#include "framework/storage/StorageFormatError.h"
#include "platform/OrderedJsonParser.h"
#include "platform/OutsideJson.h"
#include "platform/StoredRange.h"

namespace Orvane {

/// Compact JSON of stored records, members in declaration order. A record
/// type T provides to_json(nlohmann::ordered_json&, const T&) and
/// from_json(const nlohmann::ordered_json&, T&); its from_json reads members
/// with Member so that members the text lacks keep their values. A record
/// saved often provides WriteJson(JsonTextWriter&, const T&) in place of
/// to_json, which writes the same text without a tree of values.
class RecordJson {
 public:
  /// The compact JSON text of a record. Text that is not UTF-8 (a damaged
  /// value kept aside, say) is written with replacement characters rather
  /// than failing the whole write.
  template <class T>
  static std::string Write(const T& record) {
    std::string text;
    WriteTo(record, text);
    return text;
  }
  /// Write into a text buffer, which is emptied first and keeps its room.
  template <class T>
  static void WriteTo(const T& record, std::string& text) {
    text.clear();
    if constexpr (requires(JsonTextWriter& writer) { WriteJson(writer, record); }) {
      JsonTextWriter writer(text);
      WriteJson(writer, record);
    } else {
      text = nlohmann::ordered_json(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
  }
  /// Fills a record from a JSON text; throws StorageFormatError when the text
  /// is not JSON or not of the record's shape (the record is then unchanged).
  template <class T>
  static void Read(const std::string& text, T& record) {
    T filled = record;
    try {
      if (!platform::OutsideJson::DepthWithin(text)) throw StorageFormatError("is nested too deep");
      const auto json = platform::OrderedJsonParser::Parse(text);
      if (json.is_discarded()) throw StorageFormatError("is not valid JSON");
      if (!json.is_object()) throw StorageFormatError("is not a JSON object");
      json.get_to(filled);
    } catch (const nlohmann::json::exception&) {
      throw StorageFormatError("has the wrong shape");
    }
    record = std::move(filled);
  }
  /// Reads one member into a field when the object has it. An integer that
  /// does not fit the field's type reads as the nearest value that does.
  template <class Field>
  static void Member(const nlohmann::ordered_json& json, const char* name, Field& field) {
    if (!json.is_object()) throw StorageFormatError("has the wrong shape");
    const auto it = json.find(name);
    if (it == json.end()) return;
    if constexpr (std::is_integral_v<Field> && !std::is_same_v<Field, bool>) {
      field = Integer<Field>(*it, name);
    } else if constexpr (std::is_floating_point_v<Field>) {
      // nlohmann reads true as 1; a stored number that is a boolean is damage.
      if (!it->is_number()) throw StorageFormatError("has the wrong shape");
      it->get_to(field);
    } else {
      it->get_to(field);
    }
  }
  /// Member for a number with a sane range: outside it, the nearest end (one warning naming the member).
  template <class Field>
  static void Member(const nlohmann::ordered_json& json, const char* name, Field& field, Field lo, Field hi) {
    Member(json, name, field);
    field = platform::StoredRange::Clamp(name, field, lo, hi);
  }

 private:
  // nlohmann converts with a plain cast: a too large integer would wrap and a
  // too large floating-point number is undefined behaviour.
  template <class Field>
  static Field Integer(const nlohmann::ordered_json& value, const char* name) {
    using Limits = std::numeric_limits<Field>;
    if (value.is_number_float()) {
      const double d = value.get<double>();
      if (std::isnan(d)) throw StorageFormatError("has the wrong shape");
      if (d < static_cast<double>(Limits::min())) return Held(name, std::to_string(d), Limits::min());
      // The largest 64-bit value rounds up to 2^63 as a double, so ">=" keeps the cast defined.
      if (d >= static_cast<double>(Limits::max())) return Held(name, std::to_string(d), Limits::max());
      return static_cast<Field>(d);
    }
    if (value.is_number_unsigned()) {
      const auto n = value.get<uint64_t>();
      if (std::cmp_greater(n, Limits::max())) return Held(name, std::to_string(n), Limits::max());
      return static_cast<Field>(n);
    }
    if (value.is_number_integer()) {
      const auto n = value.get<int64_t>();
      if (std::cmp_less(n, Limits::min())) return Held(name, std::to_string(n), Limits::min());
      if (std::cmp_greater(n, Limits::max())) return Held(name, std::to_string(n), Limits::max());
      return static_cast<Field>(n);
    }
    // Anything else (a boolean, which nlohmann would read as 0 or 1, text, null) is no count.
    throw StorageFormatError("has the wrong shape");
  }
  template <class Field>
  static Field Held(const char* name, const std::string& stored, Field used) {
    platform::StoredRange::Warn(name, stored, std::to_string(used));
    return used;
  }
};

}  // namespace Orvane
