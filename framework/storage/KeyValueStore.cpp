#include "framework/storage/KeyValueStore.h"

#include <set>

#include "engine/core/Log.h"
#include "framework/storage/KeyValueStoreRepository.h"
#include "framework/storage/ObjectStorage.h"
#include "platform/AsideName.h"

namespace Orvane {
namespace {
std::unique_ptr<KeyValueStoreRepository>& RepoSlot() {
  static std::unique_ptr<KeyValueStoreRepository> repo;
  return repo;
}
}  // namespace

KeyValueStore& KeyValueStore::Get(const std::string& k) { return Repo().Get(k); }

IKeyValueStoreRepository& KeyValueStore::Repo() {
  auto& slot = RepoSlot();
  if (!slot) slot = std::make_unique<KeyValueStoreRepository>(ObjectStorage::Default());
  return *slot;
}

// Destroys the stores along with the repository, so references obtained from Get earlier must not
// be used afterwards.
void KeyValueStore::ResetRepoForTests() { RepoSlot().reset(); }

KeyValueStore::KeyValueStore(std::string key_, ObjectStorage* storage_)
    : key(std::move(key_)), storage(storage_), autoSave(true) {}

// The pointer leads into the vector, so it holds only until the entries next change.
const std::string* KeyValueStore::Find(const std::string& k) const {
  auto it = index.find(k);
  return it == index.end() ? nullptr : &keyValues[it->second].second;
}

void KeyValueStore::SetText(const std::string& k, std::string text) {
  auto it = index.find(k);
  if (it == index.end()) {
    // The current size is the position the new entry is about to take: with three entries present,
    // it is 3.
    index.emplace(k, keyValues.size());
    keyValues.emplace_back(k, std::move(text));
  } else {
    keyValues[it->second].second = std::move(text);
  }
  isDirty = true;
  if (autoSave) Save();
}

void KeyValueStore::WarnMalformed(const std::string& k) const {
  if (!warned.insert(k).second) return;
  engine::Log::Warning("KVS:" + key + " entry " + k + " does not read as its type; the default is used.");
}

std::string KeyValueStore::GetString(const std::string& k, const std::string& defaultValue) const {
  const std::string* text = Find(k);
  return text ? *text : defaultValue;
}

void KeyValueStore::SetMultiKeysScope(const std::function<void()>& scope) {
  const bool wasAutoSave = autoSave;
  autoSave = false;
  scope();
  // Saves even if AutoSave was off before. A nested scope saves at its own end, then puts back
  // false, so the outer scope goes on collecting changes.
  Save();
  autoSave = wasAutoSave;
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(keyValues.size());
  for (const auto& entry : keyValues) keys.push_back(entry.first);
  return keys;
}

bool KeyValueStore::Remove(const std::string& k) {
  auto it = index.find(k);
  if (it == index.end()) return false;
  keyValues.erase(keyValues.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Later entries move down by one: removing b from a, b, c takes c from position 2 to 1. The
  // index is therefore rebuilt.
  index.clear();
  for (size_t i = 0; i < keyValues.size(); ++i) index.emplace(keyValues[i].first, i);
  isDirty = true;
  if (autoSave) Save();
  return true;
}

void KeyValueStore::Clear() {
  keyValues.clear();
  index.clear();
}

void KeyValueStore::RemoveAll() {
  engine::Log::Info("Remove all keys of KVS:" + key);
  Clear();
  if (storage) storage->Remove(key);
  // With the flag cleared, a later Save does not write the deleted file again.
  isDirty = false;
}

void KeyValueStore::Save() {
  if (!isDirty || !storage) return;
  // A failed write leaves the store dirty, so the next Save tries again.
  if (storage->Save(key, *this)) isDirty = false;
}

void KeyValueStore::Load() {
  if (isDirty) engine::Log::Warning("KVS:" + key + " is marked dirty");
  if (storage) storage->Overwrite(key, *this);
  isDirty = false;
}

// A damaged record keeps its text under a renamed key, so nothing is lost
// and the next read of the original key starts from defaults.
void KeyValueStore::KeepEntryAside(const std::string& k, const std::string& reason) {
  const std::string aside = platform::AsideName::For(k);
  // Copied first, because the removal below destroys the text that Find points to.
  std::string text = *Find(k);
  engine::Log::Error("KVS:" + key + " entry " + k + " " + reason + "; kept it aside as " + aside +
                     " and used the defaults.");
  // The removal and the renamed entry reach the file in one write; with AutoSave on, each would
  // otherwise save separately.
  SetMultiKeysScope([&] {
    Remove(k);
    SetText(aside, std::move(text));
  });
}

void to_json(nlohmann::ordered_json& json, const KeyValueStore& store) {
  auto keys = nlohmann::ordered_json::array();
  auto values = nlohmann::ordered_json::array();
  for (const auto& [k, v] : store.keyValues) {
    keys.push_back(k);
    values.push_back(v);
  }
  json = nlohmann::ordered_json::object();
  json["keys"] = std::move(keys);
  json["values"] = std::move(values);
}

void from_json(const nlohmann::ordered_json& json, KeyValueStore& store) {
  // A missing member counts as an empty array, so an empty object loads as an empty store. Surplus
  // values are ignored, but a key without a value is refused.
  const auto keys = json.value("keys", nlohmann::ordered_json::array());
  const auto values = json.value("values", nlohmann::ordered_json::array());
  if (!keys.is_array() || !values.is_array() || keys.size() > values.size()) {
    throw StorageFormatError("has more keys than values");
  }
  store.Clear();
  std::set<std::string> seen;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].is_string() || !values[i].is_string()) throw StorageFormatError("has an entry that is not text");
    const std::string k = keys[i].get<std::string>();
    if (!seen.insert(k).second) throw StorageFormatError("repeats a key");
    store.index.emplace(k, store.keyValues.size());
    store.keyValues.emplace_back(k, values[i].get<std::string>());
  }
}

}  // namespace Orvane
