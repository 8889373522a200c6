#pragma once

#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "framework/core/IInitializable.h"
#include "framework/core/SettingsAsset.h"
#include "framework/core/SettingsReader.h"

namespace Orvane {

namespace detail {
template <class T>
concept ReadsSettings = requires(T& t, SettingsReader& r) { t.ReadSettings(r); };
}  // namespace detail

/// Base of the framework's configuration singletons. Each is a configuration
/// asset (assets/Settings/<TypeName>.json) read into the class's fields,
/// loaded on first access, initialised once and kept for the whole process.
/// A class lists its asset members in ReadSettings(SettingsReader&).
template <class T>
class SettingsObject : public IInitializable {
 public:
  static constexpr const char* SettingsDirectory = "Settings";

  /// The loaded and initialised instance.
  static T& Instance() {
    auto& slot = InstanceSlot();
    if (!slot) {
      slot = Load();
      static_cast<IInitializable&>(*slot).Init();
    }
    return *slot;
  }
  /// The packaged asset, or the class defaults when there is none.
  static std::unique_ptr<T> Load() {
    std::unique_ptr<T> loaded = LoadFromResources();
    LoadedFromAsset() = loaded != nullptr;
    return loaded ? std::move(loaded) : Create();
  }
  /// The packaged asset read into a new instance, or null when absent.
  static std::unique_ptr<T> LoadFromResources() {
    auto document = SettingsAsset::Read(GetResourcesPath());
    if (!document) return nullptr;
    std::unique_ptr<T> object = Create();
    if constexpr (detail::ReadsSettings<T>) {
      SettingsReader reader(*document, GetResourcesPath() + ".json");
      object->ReadSettings(reader);
    }
    return object;
  }
  /// A new instance with the class defaults; never saved.
  static std::unique_ptr<T> Create() { return std::unique_ptr<T>(new T()); }
  /// True when a configuration asset for T is present. Once the instance is
  /// loaded, whether it came from one (asked in play, this must not read and
  /// parse the file again); before, the asset is read.
  static bool Exists() { return IsLoaded() ? LoadedFromAsset() : LoadFromResources() != nullptr; }
  /// "Settings/<TypeName>".
  static std::string GetResourcesPath() { return std::string(SettingsDirectory) + "/" + engine::TypeName<T>(); }
  /// True once an instance exists; never creates one.
  static bool IsLoaded() { return InstanceSlot() != nullptr; }
  /// Drops the process instance. For tests that need a fresh singleton.
  static void ResetInstanceForTests() { InstanceSlot().reset(); }

  bool IsInitialized() const override { return isInitialized; }

 protected:
  SettingsObject() = default;
  void SetIsInitialized(bool value) { isInitialized = value; }
  bool isInitialized = false;

 private:
  static std::unique_ptr<T>& InstanceSlot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
  static bool& LoadedFromAsset() {
    static bool fromAsset = false;
    return fromAsset;
  }
};

}  // namespace Orvane
