#include "framework/storage/EncryptedPrefs.h"

#include <unordered_map>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "framework/storage/Enc.h"
#include "framework/storage/SaveBatch.h"
#include "framework/storage/ValueText.h"
#include "platform/AsideName.h"
#include "platform/PreferenceStore.h"

namespace Orvane {
namespace {
using Prefs = IOUtility::EncryptedPrefs;
platform::PreferenceStore& Store() { return platform::PreferenceStore::Current(); }
// A name always enciphers the same way, and the game saves the same few names
// over and over: each is enciphered once (a bounded table, kept per thread).
// A copy is handed out, so a table emptied by a later call leaves no caller
// holding a dangling name.
std::string Name(const std::string& key) {
  constexpr size_t kMostNames = 256;
  thread_local std::unordered_map<std::string, std::string> names;
  const auto found = names.find(key);
  if (found != names.end()) return found->second;
  if (names.size() >= kMostNames) names.clear();
  return names.emplace(key, Prefs::Cipher().EncryptString(key)).first->second;
}
}  // namespace

const Enc& Prefs::Cipher() {
  // Built on first use and kept for the rest of the process, so entry names stay the same from
  // call to call.
  static const Enc enc(build_settings::kPrefsPassword, build_settings::kPrefsSalt);
  return enc;
}

void Prefs::SetEncryptedString(const std::string& key, const std::string& value) {
  Store().SetString(Name(key), Cipher().EncryptString(value));
}
void Prefs::SetEncryptedInt(const std::string& key, int value) { SetEncryptedString(key, std::to_string(value)); }
void Prefs::SetEncryptedFloat(const std::string& key, float value) {
  SetEncryptedString(key, ValueText::ToText(value));
}
void Prefs::SetEncryptedBool(const std::string& key, bool value) {
  SetEncryptedString(key, value ? TrueString : FalseString);
}

bool Prefs::Save() {
  if (!SaveBatch::IsOpen()) return Store().Save();
  SaveBatch::Defer();
  return true;
}
bool Prefs::Commit() { return Store().Save(); }
bool Prefs::SaveEncryptedInt(const std::string& key, int value) {
  SetEncryptedInt(key, value);
  return Save();
}
bool Prefs::SaveEncryptedFloat(const std::string& key, float value) {
  SetEncryptedFloat(key, value);
  return Save();
}
bool Prefs::SaveEncryptedBool(const std::string& key, bool value) {
  SetEncryptedBool(key, value);
  return Save();
}
bool Prefs::SaveEncryptedString(const std::string& key, const std::string& value) {
  SetEncryptedString(key, value);
  return Save();
}

std::string Prefs::LoadEncryptedString(const std::string& key, const std::string& defaultValue) {
  const std::string name = Name(key);
  const std::string stored = Store().GetString(name, "");
  if (stored.empty()) {
    // Our writer never stores an empty text (even "" takes a cipher block),
    // so an empty entry that exists is damage, not absence.
    if (Store().HasKey(name)) KeepAside(key, "is empty");
    return defaultValue;
  }
  try {
    return Cipher().DecryptString(stored);
  } catch (const StorageFormatError& e) {
    KeepAside(key, e.what());
    return defaultValue;
  }
}

int Prefs::LoadEncryptedInt(const std::string& key, int defaultValue) {
  int value = 0;
  // The default travels as text and is parsed back, so an absent entry needs no separate case. A
  // text that deciphers but is not a number also gives the default, and its entry stays in place.
  return ValueText::TryParse(LoadEncryptedString(key, std::to_string(defaultValue)), value) ? value : defaultValue;
}

float Prefs::LoadEncryptedFloat(const std::string& key, float defaultValue) {
  float value = 0;
  return ValueText::TryParse(LoadEncryptedString(key, ValueText::ToText(defaultValue)), value) ? value : defaultValue;
}

bool Prefs::LoadEncryptedBool(const std::string& key, bool defaultValue) {
  const std::string text = LoadEncryptedString(key, defaultValue ? TrueString : FalseString);
  // The default is passed as "1" or "0", so an empty text here means the entry itself deciphered
  // to nothing. Other texts than "1", such as "true", read as false.
  return text.empty() ? defaultValue : text == TrueString;
}

int Prefs::LoadAndSaveEncryptedInt(const std::string& key, int defaultValue) {
  const int value = LoadEncryptedInt(key, defaultValue);
  // Writes even when the entry was absent, so the default becomes the stored value and later reads
  // ignore a different default.
  SaveEncryptedInt(key, value);
  return value;
}

float Prefs::LoadAndSaveEncryptedFloat(const std::string& key, float defaultValue) {
  const float value = LoadEncryptedFloat(key, defaultValue);
  SaveEncryptedFloat(key, value);
  return value;
}

bool Prefs::LoadAndSaveEncryptedBool(const std::string& key, bool defaultValue) {
  const bool value = LoadEncryptedBool(key, defaultValue);
  SaveEncryptedBool(key, value);
  return value;
}

std::string Prefs::LoadAndSaveEncryptedString(const std::string& key, const std::string& defaultValue) {
  const std::string value = LoadEncryptedString(key, defaultValue);
  // An absent key with an empty default stays absent instead of gaining an entry.
  if (!value.empty()) SaveEncryptedString(key, value);
  return value;
}

// Neither deletion commits; the caller needs Save for that.
void Prefs::DeleteEncryptedKey(const std::string& key) { Store().DeleteKey(Name(key)); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::HasEncryptedKey(const std::string& key) { return Store().HasKey(Name(key)); }

// The aside name is enciphered like any other, so the clear key still never
// appears on the device; inspection tools decipher it like the rest.
void Prefs::KeepAside(const std::string& key, const std::string& reason) {
  const std::string name = Name(key);
  const std::string asideKey = platform::AsideName::For(key);
  auto& store = Store();
  // The stored text is copied exactly as it is, without deciphering, and before the original is
  // deleted. Only the name is new, enciphered from the renamed clear key.
  store.SetString(Name(asideKey), store.GetString(name, ""));
  store.DeleteKey(name);
  // Commits here, so a load that meets a damaged entry writes to the store although its caller
  // only reads.
  store.Save();
  engine::Log::Error("EncryptedPrefs: entry " + key + " " + reason + "; kept it aside as " + asideKey +
                     " and used the default.");
}

}  // namespace Orvane
