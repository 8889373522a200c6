#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Orvane::RemoteConfig {

/// Base of objects read whole from one remote key's JSON text.
class RemoteConfigJson {
 public:
  virtual ~RemoteConfigJson() = default;
  /// The text the object was read from.
  std::string Json;
  /// The key it came from.
  std::string ConfigKey;
  /// Fills the object's members from the parsed text; false when it does not fit.
  virtual bool ReadJson(const nlohmann::json& document) = 0;
};

}  // namespace Orvane::RemoteConfig
