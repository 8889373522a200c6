#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Orvane {

/// Finds and parses the packaged configuration assets under
/// <assets>/Settings/<TypeName>.json.
class SettingsAsset {
 public:
  /// Full path of an asset given its resources path ("Settings/UserDataManager").
  static std::string FullPath(const std::string& resourcesPath);
  /// True when the asset file exists.
  static bool Exists(const std::string& resourcesPath);
  /// The parsed document; nothing when the file is absent. A file that is
  /// not valid JSON logs one error naming it and reads as an empty object,
  /// so the class defaults apply.
  static std::optional<nlohmann::json> Read(const std::string& resourcesPath);
};

}  // namespace Orvane
