#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/storage/StorageFormatError.h"

namespace Orvane {

/// Compact JSON of stored records, members in declaration order. A record
/// type T provides to_json(nlohmann::ordered_json&, const T&) and
/// from_json(const nlohmann::ordered_json&, T&); its from_json reads members
/// with Member so that members the text lacks keep their values.
class RecordJson {
 public:
  /// The compact JSON text of a record. Text that is not UTF-8 (a damaged
  /// value kept aside, say) is written with replacement characters rather
  /// than failing the whole write.
  template <class T>
  static std::string Write(const T& record) {
    return nlohmann::ordered_json(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
  /// Fills a record from a JSON text; throws StorageFormatError when the text
  /// is not JSON or not of the record's shape (the record is then unchanged).
  template <class T>
  static void Read(const std::string& text, T& record) {
    T filled = record;
    try {
      const auto json = nlohmann::ordered_json::parse(text);
      if (!json.is_object()) throw StorageFormatError("is not a JSON object");
      json.get_to(filled);
    } catch (const nlohmann::json::parse_error&) {
      throw StorageFormatError("is not valid JSON");
    } catch (const nlohmann::json::exception&) {
      throw StorageFormatError("has the wrong shape");
    }
    record = std::move(filled);
  }
  /// Reads one member into a field when the object has it.
  template <class Field>
  static void Member(const nlohmann::ordered_json& json, const char* name, Field& field) {
    if (!json.is_object()) throw StorageFormatError("has the wrong shape");
    const auto it = json.find(name);
    if (it != json.end()) it->get_to(field);
  }
};

}  // namespace Orvane
