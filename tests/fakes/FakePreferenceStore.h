#pragma once

#include <map>

#include "platform/PreferenceStore.h"

namespace platform {

/// An in-memory preference store for tests; installs itself while alive.
/// `saved` holds what the last Save() committed, `entries` the live state.
class FakePreferenceStore final : public PreferenceStore {
 public:
  FakePreferenceStore() { SetCurrent(this); }
  ~FakePreferenceStore() override { SetCurrent(nullptr); }
  FakePreferenceStore(const FakePreferenceStore&) = delete;
  FakePreferenceStore& operator=(const FakePreferenceStore&) = delete;

  std::string GetString(const std::string& name, const std::string& defaultValue = "") const override {
    auto it = entries.find(name);
    return it != entries.end() && !it->second.isInt ? it->second.text : defaultValue;
  }
  void SetString(const std::string& name, const std::string& value) override {
    entries[name] = PreferenceEntry{name, false, value, 0};
  }
  int GetInt(const std::string& name, int defaultValue = 0) const override {
    auto it = entries.find(name);
    return it != entries.end() && it->second.isInt ? static_cast<int>(it->second.number) : defaultValue;
  }
  void SetInt(const std::string& name, int value) override { entries[name] = PreferenceEntry{name, true, "", value}; }
  bool HasKey(const std::string& name) const override { return entries.count(name) != 0; }
  void DeleteKey(const std::string& name) override { entries.erase(name); }
  void DeleteAll() override { entries.clear(); }
  bool Save() override {
    ++saveCount;
    saved = entries;
    return true;
  }
  std::vector<PreferenceEntry> Entries() const override {
    std::vector<PreferenceEntry> list;
    for (const auto& [name, entry] : entries) list.push_back(entry);
    return list;
  }

  /// The live entries by name.
  std::map<std::string, PreferenceEntry> entries;
  /// The entries as of the last Save().
  std::map<std::string, PreferenceEntry> saved;
  /// Number of Save() calls.
  int saveCount = 0;
};

}  // namespace platform
