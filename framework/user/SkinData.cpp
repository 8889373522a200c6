/*
 * Stores both name lists as members of one JSON object and reads each back separately, so either
 * can be absent.
 */
#include "framework/user/SkinData.h"

#include "framework/storage/RecordJson.h"

namespace Orvane {

void to_json(nlohmann::ordered_json& json, const SkinData& data) {
  json = nlohmann::ordered_json::object();
  json["Selected"] = data.Selected;
  json["Used"] = data.Used;
}

void from_json(const nlohmann::ordered_json& json, SkinData& data) {
  RecordJson::Member(json, "Selected", data.Selected);
  RecordJson::Member(json, "Used", data.Used);
}

}  // namespace Orvane
