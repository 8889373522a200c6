#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "framework/storage/KeyValueStore.h"
#include "framework/storage/OverwriteChecker.h"
#include "framework/storage/StorageLogLevel.h"

namespace Orvane {

/// A key-value store front that overwrites a value only when a per-key or
/// per-type checker allows it (keep the best score, say).
class AutoOverwriteValueStore {
 public:
  /// The front over the store "DefaultKVS".
  static AutoOverwriteValueStore& Default();
  /// Forgets the default front, for tests that reset the shared stores.
  static void ResetDefaultForTests();
  /// A front over the store (which must outlive it), with the default checkers
  /// int/long/float/double: greater wins; string: any change wins.
  explicit AutoOverwriteValueStore(KeyValueStore& kvs);

  /// Replaces the default checker of T.
  template <class T>
  void SetDefaultChecker(std::shared_ptr<OverwriteChecker<T>> checker) {
    defaultChckers[std::type_index(typeid(T))] = std::move(checker);
  }
  /// Sets the checker of one key.
  template <class T>
  void RegisterChecker(const std::string& key, std::shared_ptr<OverwriteChecker<T>> checker) {
    overwriteCheckers[key] = std::move(checker);
  }
  /// The default checker of T, or null.
  template <class T>
  std::shared_ptr<OverwriteChecker<T>> GetDefaultChecker() const {
    auto it = defaultChckers.find(std::type_index(typeid(T)));
    return it == defaultChckers.end() ? nullptr : std::dynamic_pointer_cast<OverwriteChecker<T>>(it->second);
  }
  /// The store's value.
  template <class T>
  T Get(const std::string& key) {
    return keyValueStore.Get<T>(key);
  }
  /// Stores the value when the key's checker (or T's default) allows it; true when written.
  template <class T>
  bool Set(const std::string& key, const T& v) {
    auto it = overwriteCheckers.find(key);
    std::shared_ptr<OverwriteChecker<T>> checker =
        it != overwriteCheckers.end() ? std::dynamic_pointer_cast<OverwriteChecker<T>>(it->second)
                                      : GetDefaultChecker<T>();
    return Set(key, v, checker);
  }
  /// Stores the value when the checker allows it; throws std::invalid_argument without a checker.
  template <class T>
  bool Set(const std::string& key, const T& v, const std::shared_ptr<OverwriteChecker<T>>& checker) {
    if (!checker) throw std::invalid_argument("OverwriterChcker's type and passed value type aren't match'");
    if (keyValueStore.HasKey(key)) {
      if (!checker->NeedOverwrite(keyValueStore.Get<T>(key), v)) return false;
      StorageLogLevel::Verbose("Update value for " + key + " to " + Describe(v));
    } else {
      StorageLogLevel::Verbose("Save value for " + key + " to " + Describe(v));
    }
    keyValueStore.Set(key, v);
    keyValueStore.Save();
    return true;
  }
  /// The store's Remove.
  bool Remove(const std::string& key) { return keyValueStore.Remove(key); }
  /// The store's RemoveAll.
  void RemoveAll() { keyValueStore.RemoveAll(); }

 private:
  template <class T>
  static std::string Describe(const T& v) {
    if constexpr (PlainValue<T>) return ValueText::ToText(v);
    else return RecordJson::Write(v);
  }

  std::map<std::string, std::shared_ptr<OverwriteCheckerBase>> overwriteCheckers;
  std::map<std::type_index, std::shared_ptr<OverwriteCheckerBase>> defaultChckers;
  KeyValueStore& keyValueStore;
};

}  // namespace Orvane
