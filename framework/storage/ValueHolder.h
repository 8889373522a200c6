#pragma once

#include <nlohmann/json.hpp>

#include "framework/storage/RecordJson.h"

namespace Orvane {

/// A record of one value, for storing a plain value where a record is expected.
template <class T>
class ValueHolder {
 public:
  /// A holder of T's default.
  ValueHolder() = default;
  /// A holder of the value.
  explicit ValueHolder(T v) : value(std::move(v)) {}

  /// The held value.
  T value{};

  /// Serialisation: {"value": ...}.
  friend void to_json(nlohmann::ordered_json& json, const ValueHolder& holder) {
    json = nlohmann::ordered_json::object();
    json["value"] = holder.value;
  }
  /// Deserialisation; an absent member keeps the value.
  friend void from_json(const nlohmann::ordered_json& json, ValueHolder& holder) {
    RecordJson::Member(json, "value", holder.value);
  }
};

}  // namespace Orvane
