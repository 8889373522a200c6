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
  // The folder and file for the data folder they were worked out for: an
  // event's line costs no path building while the folder stays.
  const std::string& Resolve() const;

  std::string service_;
  mutable std::string dataDir_;
  mutable std::string dir_;
  mutable std::string path_;
};

}  // namespace platform
