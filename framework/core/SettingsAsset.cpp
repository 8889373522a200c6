/*
 * Maps a resources path to a JSON file under the assets folder and parses it. Exists and Read both
 * build the path through FullPath, so they look at the same file.
 */
#include "framework/core/SettingsAsset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Orvane {

std::string SettingsAsset::FullPath(const std::string& resourcesPath) {
  return (std::filesystem::path(engine::Application::assetsPath()) / (resourcesPath + ".json")).string();
}

bool SettingsAsset::Exists(const std::string& resourcesPath) {
  std::error_code ec;
  // With the error code overload, a path that can't be examined counts as absent instead of
  // throwing.
  return std::filesystem::is_regular_file(FullPath(resourcesPath), ec);
}

std::optional<nlohmann::json> SettingsAsset::Read(const std::string& resourcesPath) {
  if (!Exists(resourcesPath)) return std::nullopt;
  std::ifstream in(FullPath(resourcesPath), std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // Parsing without exceptions marks bad text, an empty file included, as discarded.
  nlohmann::json document = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    engine::Log::Error("Settings file " + resourcesPath + ".json is not a valid JSON object; the defaults are used.");
    // An empty object, not nullopt, so SettingsObject still treats the asset as present.
    return nlohmann::json::object();
  }
  return document;
}

}  // namespace Orvane
