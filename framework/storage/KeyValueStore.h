#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/storage/RecordJson.h"
#include "framework/storage/ValueText.h"

namespace Orvane {

class IKeyValueStoreRepository;
class ObjectStorage;

/// A named dictionary of string values that saves itself as one enciphered
/// file of an object storage, {"keys":[...],"values":[...]}. Plain values are
/// kept as their text form, records as their compact JSON.
class KeyValueStore {
 public:
  /// The name of the store used when none is given.
  static constexpr const char* DefaultKey = "DefaultKVS";

  /// The shared repository's store of that name.
  static KeyValueStore& Get(const std::string& key = DefaultKey);
  /// The shared repository over the default object storage.
  static IKeyValueStoreRepository& Repo();
  /// Forgets the shared repository and its stores, for tests.
  static void ResetRepoForTests();

  /// An empty store without a name or storage (AutoSave off), for reading files.
  KeyValueStore() = default;
  /// A store of that name saving through the storage, AutoSave on.
  KeyValueStore(std::string key, ObjectStorage* storage);

  /// Whether every change saves at once.
  bool AutoSave() const { return autoSave; }
  /// Sets whether every change saves at once.
  void SetAutoSave(bool value) { autoSave = value; }
  /// The store's name (also its file name).
  const std::string& Key() const { return key; }

  /// Puts a value under a key (plain values as text, records as JSON).
  template <class T>
  void Set(const std::string& k, const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) SetText(k, std::string(std::string_view(value)));
    else if constexpr (PlainValue<T>) SetText(k, ValueText::ToText(value));
    else SetText(k, RecordJson::Write(value));
  }
  /// The value under a key, or T's default when absent. A plain value whose
  /// text is malformed throws std::invalid_argument; a record whose JSON is
  /// damaged is kept aside under a renamed key, logged, and read as T{}.
  template <class T>
  T Get(const std::string& k) {
    const std::string* text = Find(k);
    if (!text) return T{};
    if constexpr (std::is_same_v<T, std::string>) {
      return *text;
    } else if constexpr (PlainValue<T>) {
      return ValueText::Parse<T>(*text);
    } else {
      T record{};
      try {
        RecordJson::Read(*text, record);
      } catch (const StorageFormatError& e) {
        KeepEntryAside(k, e.what());
        return T{};
      }
      return record;
    }
  }
  /// The int under a key, or the default when absent or not a number.
  int GetInt(const std::string& k, int defaultValue = 0) const { return GetParsed(k, defaultValue); }
  /// The float under a key, or the default when absent or not a number.
  float GetFloat(const std::string& k, float defaultValue = 0) const { return GetParsed(k, defaultValue); }
  /// The bool under a key, or the default when absent or not True/False.
  bool GetBool(const std::string& k, bool defaultValue = false) const { return GetParsed(k, defaultValue); }
  /// The text under a key, or the default when absent.
  std::string GetString(const std::string& k, const std::string& defaultValue = "") const;

  /// Runs several changes and writes the store once afterwards (only if something changed).
  void SetMultiKeysScope(const std::function<void()>& scope);
  /// The current keys, in insertion order.
  std::vector<std::string> Keys() const;
  /// True when the key is present.
  bool HasKey(const std::string& k) const { return index.count(k) != 0; }
  /// Removes a key; false when it was absent.
  bool Remove(const std::string& k);
  /// Empties the store and deletes its file.
  void RemoveAll();
  /// Writes the store when it has unsaved changes.
  void Save();
  /// Replaces the contents by the file's (when there is one).
  void Load();
  /// True when there are unsaved changes.
  bool IsDirty() const { return isDirty; }

  /// Serialisation: the two members "keys" and "values".
  friend void to_json(nlohmann::ordered_json& json, const KeyValueStore& store);
  /// Deserialisation; throws StorageFormatError for a file whose keys
  /// outnumber its values, repeat a key, or are not strings.
  friend void from_json(const nlohmann::ordered_json& json, KeyValueStore& store);

 private:
  void SetText(const std::string& k, std::string text);
  const std::string* Find(const std::string& k) const;
  void KeepEntryAside(const std::string& k, const std::string& reason);
  void Clear();
  template <class T>
  T GetParsed(const std::string& k, T defaultValue) const {
    const std::string* text = Find(k);
    T value{};
    if (!text) return defaultValue;
    if (ValueText::TryParse(*text, value)) return value;
    WarnMalformed(k);
    return defaultValue;
  }
  // One warning per entry and store: a value that does not read as its type is damage, not silence.
  void WarnMalformed(const std::string& k) const;

  std::vector<std::pair<std::string, std::string>> keyValues;
  std::unordered_map<std::string, size_t> index;
  bool isDirty = false;
  std::string key;
  ObjectStorage* storage = nullptr;
  bool autoSave = false;
  mutable std::set<std::string> warned;
};

}  // namespace Orvane
