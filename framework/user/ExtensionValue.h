#pragma once

#include <nlohmann/json.hpp>

#include "framework/storage/JsonTextWriter.h"
#include "framework/user/BestIs.h"

namespace Orvane {

/// A named counter of the user record: its best single value and its total.
class ExtensionValue {
 public:
  /// The best value registered.
  int Best = 0;
  /// The sum of every value registered.
  int Total = 0;

  /// Adds the value to Total and makes it Best when better; true when it was better.
  bool RegisterNewParam(int value, BestIs bestIs);

  /// Serialisation: {"Best":..,"Total":..}.
  friend void WriteJson(JsonTextWriter& out, const ExtensionValue& v);
  /// Deserialisation; absent members keep their values.
  friend void from_json(const nlohmann::ordered_json& json, ExtensionValue& v);
  bool operator==(const ExtensionValue&) const = default;
};

}  // namespace Orvane
