/*
 * Keeps one process-wide list of marked component types, sorted by type name, and answers from it
 * whether a component is marked and which members it exposes. A component may match several
 * entries, and their members are then joined in list order.
 */
#include "framework/remoteconfig/RemoteConfigurable.h"

#include <algorithm>

namespace Orvane::RemoteConfig {

std::vector<RemoteConfigurableRegistry::Entry>& RemoteConfigurableRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void RemoteConfigurableRegistry::Add(Entry entry) {
  auto& entries = Entries();
  // Finds the first greater name, so equal names keep their order of registration; with none
  // greater, the entry goes last.
  auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.typeName > entry.typeName; });
  entries.insert(at, std::move(entry));
}

bool RemoteConfigurableRegistry::IsMarked(engine::Component& component) {
  const auto& entries = Entries();
  return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.matches(component); });
}

RemoteConfigMemberInfoPackage RemoteConfigurableRegistry::MembersOf(engine::Component& component) {
  std::vector<RemoteConfigMemberInfo> fields, properties;
  for (const Entry& e : Entries()) {
    if (!e.matches(component)) continue;
    fields.insert(fields.end(), e.fields.begin(), e.fields.end());
    properties.insert(properties.end(), e.properties.begin(), e.properties.end());
  }
  return {std::move(fields), std::move(properties)};
}

}  // namespace Orvane::RemoteConfig
