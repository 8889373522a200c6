#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/remoteconfig/RemoteConfigMemberInfo.h"

namespace Orvane::RemoteConfig {

/// A class's configurable fields and properties, in declaration order.
struct RemoteConfigMemberInfoPackage {
  RemoteConfigMemberInfoPackage(std::vector<RemoteConfigMemberInfo> fields, std::vector<RemoteConfigMemberInfo> properties)
      : fieldInfo(std::move(fields)), propertyInfo(std::move(properties)) {}
  std::vector<RemoteConfigMemberInfo> fieldInfo;
  std::vector<RemoteConfigMemberInfo> propertyInfo;
};

/// The marker of a remote-configurable component class, with its members.
/// A class is marked by one declaration next to it, in its .cpp file:
///
///   static const Orvane::RemoteConfig::RemoteConfigurable<Game> kRemote{{
///       ORVANE_REMOTE_CONFIG_VALUE(Game, matchSeconds),
///       ORVANE_REMOTE_CONFIG_VALUE(Game, rewardRate, "reward_rate"),
///   }};
///
/// Each member line is checked by the compiler (the member must exist on a
/// component class). A class derived from a marked class counts as marked.
class RemoteConfigurableRegistry {
 public:
  struct Entry {
    std::type_index type;
    std::string typeName;
    std::function<bool(engine::Component&)> matches;
    std::vector<RemoteConfigMemberInfo> fields;
    std::vector<RemoteConfigMemberInfo> properties;
  };
  /// Adds a marked class.
  static void Add(Entry entry);
  /// True when the component's class, or one of its bases, is marked.
  static bool IsMarked(engine::Component& component);
  /// The members of every marked class the component is (its own and its
  /// bases'), fields and properties each in declaration order; classes in
  /// name order so the result never depends on link order.
  static RemoteConfigMemberInfoPackage MembersOf(engine::Component& component);

 private:
  static std::vector<Entry>& Entries();
};

/// Declares T remote-configurable with these fields (and properties).
template <class T>
class RemoteConfigurable {
 public:
  explicit RemoteConfigurable(std::vector<RemoteConfigMemberInfo> fields,
                              std::vector<RemoteConfigMemberInfo> properties = {}) {
    RemoteConfigurableRegistry::Add({typeid(T), engine::TypeName<T>(),
                                     [](engine::Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                                     std::move(fields), std::move(properties)});
  }
};

}  // namespace Orvane::RemoteConfig
