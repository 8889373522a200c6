/*
 * Builds a JSON summary of unlocked achievements and of skins owned and worn, straight from the
 * stored records. It deciphers the two records itself, then walks a freshly loaded catalogue, so
 * the live managers' state is neither used nor changed.
 */
#include "framework/user/CollectionSummary.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/storage/Enc.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/user/AchievementManager.h"
#include "framework/user/SkinManager.h"
#include "platform/PreferenceStore.h"

namespace Orvane {
namespace {
using JsonValue = nlohmann::ordered_json;

// The deciphered record of an entry, read without touching the store;
// nothing when it is absent or unreadable.
JsonValue Record(const platform::PreferenceStore& prefs, const char* key) {
  const Enc& enc = IOUtility::EncryptedPrefs::Cipher();
  // Entry names are enciphered in the store as well, so the lookup uses the enciphered key.
  const std::string stored = prefs.GetString(enc.EncryptString(key), "");
  if (stored.empty()) return JsonValue();
  try {
    // With exceptions off, malformed text parses to a discarded value, which fails the object
    // test; the catch covers errors thrown while deciphering.
    JsonValue parsed = JsonValue::parse(enc.DecryptString(stored), nullptr, false);
    return parsed.is_object() ? parsed : JsonValue();
  } catch (const std::exception&) {
    return JsonValue();
  }
}

std::vector<std::string> Strings(const JsonValue& record, const char* member) {
  std::vector<std::string> out;
  if (!record.is_object()) return out;
  const auto list = record.find(member);
  if (list == record.end() || !list->is_array()) return out;
  for (const auto& item : *list) {
    // Items of another kind are skipped, so one bad item does not lose the list.
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

std::string CollectionSummary::Json(const platform::PreferenceStore& prefs) {
  const auto keys = Strings(Record(prefs, AchievementManager::AchievementDataKey), "UnlockedAchievementKeys");
  const auto stored = Strings(Record(prefs, SkinManager::SkinDataKey), "Selected");
  // The catalogue as packaged; only read, never initialised (that would store).
  const std::unique_ptr<SkinManager> catalogue = SkinManager::Load();
  JsonValue owned = JsonValue::array(), selected = JsonValue::array();
  for (const auto& group : catalogue->skinGroups) {
    std::string chosen;
    for (const auto& skin : group->Skins) {
      skin->ResolveObject(nullptr);
      // The full name is needed by the tests below, so it is set first.
      skin->SetFullName(group->Part);
      // A skin without an achievement counts as owned from the start.
      if (!skin->Achievement || Contains(keys, skin->Achievement->GetKey())) owned.push_back(skin->FullName);
      // At most one skin per group is chosen, the first stored one in group order. The group's
      // front skin stands in just when nothing at all is stored; with a stored choice in another
      // group alone, this group adds none.
      if (chosen.empty() && (Contains(stored, skin->FullName) || (stored.empty() && skin == group->Skins.front()))) {
        chosen = skin->FullName;
      }
    }
    if (!chosen.empty()) selected.push_back(chosen);
  }
  JsonValue summary = JsonValue::object();
  summary["achievements"] = keys;
  summary["skins"] = {{"owned", owned}, {"selected", selected}};
  return summary.dump();
}

}  // namespace Orvane
