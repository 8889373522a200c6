/*
 * Reads and writes named settings through the current preference store. The kill count, levels and
 * experience pass two steps when read: StoredInt sorts out entries that are not numbers, then
 * StoredRange holds the number to its limits. The setters store what they are given, so the limits
 * apply on reading, and Save commits.
 */
#include "platform/StoredSettings.h"

#include <climits>

#include "engine/core/Log.h"
#include "platform/AsideName.h"
#include "platform/PreferenceStore.h"
#include "platform/StoredRange.h"

namespace platform {
namespace {
PreferenceStore& Store() { return PreferenceStore::Current(); }

// An entry written as text where a number belongs is damage: it is kept
// aside under its aside name with one line, and the default is read.
int StoredInt(const char* key, int defaultValue) {
  PreferenceStore& store = Store();
  // Two reads with different defaults tell a number from none: a stored 7 gives 7 and 7, while an
  // unreadable or missing entry gives INT_MIN and INT_MAX.
  const int a = store.GetInt(key, INT_MIN), b = store.GetInt(key, INT_MAX);
  if (a == b || !store.HasKey(key)) return a == b ? a : defaultValue;
  const std::string aside = AsideName::For(key);
  // The text is copied before the entry is deleted, or it would be lost. With the entry gone, the
  // next read finds no key and returns the default without another warning.
  store.SetString(aside, store.GetString(key, ""));
  store.DeleteKey(key);
  engine::Log::Warning(std::string("Stored ") + key + " is not a number; kept it aside as " + aside +
                       " and used the default.");
  return defaultValue;
}
}  // namespace

std::string StoredSettings::PlayerName() { return Store().GetString(PlayerNameKey, "Player"); }
void StoredSettings::SetPlayerName(const std::string& name) { Store().SetString(PlayerNameKey, name); }
int StoredSettings::Kills() { return StoredRange::Clamp(KillsKey, StoredInt(KillsKey, 0), 0, INT_MAX); }
void StoredSettings::SetKills(int kills) { Store().SetInt(KillsKey, kills); }
int StoredSettings::Level(const char* key, int defaultValue) {
  // The default is held to the range too: a default of 0 comes back as 1.
  return StoredRange::Clamp(key, StoredInt(key, defaultValue), 1, MaxLevel);
}
void StoredSettings::SetLevel(const char* key, int level) { Store().SetInt(key, level); }
int StoredSettings::TotalExp() { return StoredRange::Clamp(TotalExpKey, StoredInt(TotalExpKey, 0), 0, INT_MAX); }
void StoredSettings::SetTotalExp(int exp) { Store().SetInt(TotalExpKey, exp); }
// Only 1 means muted; a stored 2 reads as not muted.
bool StoredSettings::Mute() { return Store().GetInt(MuteKey, 0) == 1; }
void StoredSettings::SetMute(bool mute) { Store().SetInt(MuteKey, mute ? 1 : 0); }
int StoredSettings::ApplovinSensitivity() {
  // Out of range gives the default, not the nearest limit: 5 reads as 0, not 1.
  return StoredRange::OrDefault(ApplovinSensitivityKey, Store().GetInt(ApplovinSensitivityKey, 0), -1, 1, 0);
}
void StoredSettings::SetApplovinSensitivity(int value) { Store().SetInt(ApplovinSensitivityKey, value); }
int StoredSettings::ApplovinConsent() { return Store().GetInt(ApplovinConsentKey, 0); }
void StoredSettings::SetApplovinConsent(int value) { Store().SetInt(ApplovinConsentKey, value); }
void StoredSettings::DeleteApplovinSettings() {
  Store().DeleteKey(ApplovinSensitivityKey);
  Store().DeleteKey(ApplovinConsentKey);
}
bool StoredSettings::Save() { return Store().Save(); }

}  // namespace platform
