#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/ServiceValue.h"

namespace platform {

/// The desktop stand-in of an outside service's network traffic: one JSON
/// object per line in <data>/analytics/<service>.jsonl.
class JsonLinesFile {
 public:
  /// The file of a service ("firebase", "facebook", ...).
  explicit JsonLinesFile(std::string service);
  /// Appends one line.
  void Append(const nlohmann::json& line) const;
  /// The file's full path.
  std::string Path() const;
  /// A service value as JSON.
  static nlohmann::json ToJson(const ServiceValue& value);

 private:
  std::string service_;
};

}  // namespace platform
