#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Orvane {

/// The stored choice of skins ("SkinDataKey"): the full name of every
/// selected skin and of every skin worn at least once.
struct SkinData {
  std::vector<std::string> Selected;
  std::vector<std::string> Used;

  /// {"Selected":[...],"Used":[...]}.
  friend void to_json(nlohmann::ordered_json& json, const SkinData& data);
  /// Absent members keep their lists.
  friend void from_json(const nlohmann::ordered_json& json, SkinData& data);
};

}  // namespace Orvane
