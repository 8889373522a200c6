/*
 * Fills the map of show conditions key by key, so an entry that fails is logged and skipped while
 * the others still load.
 */
#include "framework/conditions/ShowConditionSettings.h"

#include "engine/core/Log.h"
#include "framework/conditions/ConditionReader.h"

namespace Orvane::Conditions {

void ShowConditionSettings::ReadSettings(SettingsReader& reader) {
  const nlohmann::json* entries = reader.Find("conditions");
  if (!entries) return;
  if (!entries->is_object()) {
    engine::Log::Error("Settings file " + reader.fileName() + ": member 'conditions' is not an object; no show condition is read.");
    return;
  }
  for (const auto& [key, data] : entries->items()) {
    // Fresh for each entry, so a log line carries only its own entry's reason.
    std::string error;
    if (ConditionPtr condition = ConditionReader::Read(data, error)) {
      // Replaces a condition already held under this key.
      conditions[key] = std::move(condition);
    } else {
      engine::Log::Error("Settings file " + reader.fileName() + ": the show condition of '" + key +
                         "' does not read (" + error + "); that key keeps its default.");
    }
  }
}

}  // namespace Orvane::Conditions
