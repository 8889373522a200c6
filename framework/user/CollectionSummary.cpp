#include "framework/user/CollectionSummary.h"

#include <algorithm>

#include "framework/user/SkinManager.h"

namespace Orvane {
namespace {
using Json = nlohmann::ordered_json;

std::vector<std::string> Strings(const Json& prefs, const char* entry, const char* member) {
  std::vector<std::string> out;
  const auto it = prefs.find(entry);
  if (it == prefs.end() || !it->is_object()) return out;
  const auto list = it->find(member);
  if (list == it->end() || !list->is_array()) return out;
  for (const auto& item : *list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

Json CollectionSummary::FromPrefs(const Json& prefs) {
  const auto keys = Strings(prefs, "AchievementDataKey", "UnlockedAchievementKeys");
  const auto stored = Strings(prefs, SkinManager::SkinDataKey, "Selected");
  // The catalogue as packaged; only read, never initialised (that would store).
  const std::unique_ptr<SkinManager> catalogue = SkinManager::Load();
  Json owned = Json::array(), selected = Json::array();
  for (const auto& group : catalogue->skinGroups) {
    std::string chosen;
    for (const auto& skin : group->Skins) {
      skin->ResolveObject(nullptr);
      skin->SetFullName(group->Part);
      if (!skin->Achievement || Contains(keys, skin->Achievement->GetKey())) owned.push_back(skin->FullName);
      if (chosen.empty() && (Contains(stored, skin->FullName) || (stored.empty() && skin == group->Skins.front()))) {
        chosen = skin->FullName;
      }
    }
    if (!chosen.empty()) selected.push_back(chosen);
  }
  Json summary = Json::object();
  summary["achievements"] = keys;
  summary["skins"] = {{"owned", owned}, {"selected", selected}};
  return summary;
}

}  // namespace Orvane
