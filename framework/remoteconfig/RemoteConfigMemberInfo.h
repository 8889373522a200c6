#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace Orvane::RemoteConfig {

/// The declared type of a configurable member, as the binding factory tells them apart.
enum class MemberType { Bool, Float, Double, Int, Long, String, Unsupported };

/// One member marked as remote-configurable: its name, its key (none: the
/// name), its declared type and how to read and write it on a component.
struct RemoteConfigMemberInfo {
  std::string name;
  /// The key given in the declaration; nothing means the member's name.
  std::optional<std::string> Key;
  MemberType type = MemberType::Unsupported;
  /// The declared type's name, for the error on an unsupported one.
  std::string typeName;
  /// True for a getter/setter pair, false for a plain field.
  bool isProperty = false;
  std::function<bool(engine::Component&)> readBool;
  std::function<double(engine::Component&)> readDouble;
  std::function<long long(engine::Component&)> readLong;
  std::function<std::string(engine::Component&)> readString;
  std::function<void(engine::Component&, bool)> writeBool;
  std::function<void(engine::Component&, double)> writeDouble;
  std::function<void(engine::Component&, long long)> writeLong;
  std::function<void(engine::Component&, std::string)> writeString;
};

namespace detail {
template <class M>
constexpr MemberType TypeOf() {
  if constexpr (std::is_same_v<M, bool>) return MemberType::Bool;
  else if constexpr (std::is_same_v<M, float>) return MemberType::Float;
  else if constexpr (std::is_same_v<M, double>) return MemberType::Double;
  else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, int32_t>) return MemberType::Int;
  else if constexpr (std::is_same_v<M, long long> || std::is_same_v<M, int64_t>) return MemberType::Long;
  else if constexpr (std::is_same_v<M, std::string>) return MemberType::String;
  else return MemberType::Unsupported;
}

// Fills the typed accessors from a plain read and write of the member's own type.
template <class C, class M, class Read, class Write>
RemoteConfigMemberInfo Describe(const char* name, const char* key, Read read, Write write) {
  RemoteConfigMemberInfo info;
  info.name = name;
  if (key) info.Key = key;
  info.type = TypeOf<M>();
  info.typeName = engine::TypeName<M>();
  auto self = [](engine::Component& c) -> C& { return static_cast<C&>(c); };
  if constexpr (std::is_same_v<M, bool>) {
    info.readBool = [=](engine::Component& c) { return read(self(c)); };
    info.writeBool = [=](engine::Component& c, bool v) { write(self(c), v); };
  } else if constexpr (std::is_floating_point_v<M>) {
    info.readDouble = [=](engine::Component& c) { return static_cast<double>(read(self(c))); };
    // A server double beyond a float's range is held at its end: the plain cast is undefined behaviour.
    info.writeDouble = [=](engine::Component& c, double v) {
      constexpr double most = static_cast<double>(std::numeric_limits<M>::max());
      write(self(c), static_cast<M>(std::clamp(v, -most, most)));
    };
  } else if constexpr (TypeOf<M>() == MemberType::Int || TypeOf<M>() == MemberType::Long) {
    info.readLong = [=](engine::Component& c) { return static_cast<long long>(read(self(c))); };
    // An int member takes the low 32 bits of a wider server value, as a cast does.
    info.writeLong = [=](engine::Component& c, long long v) { write(self(c), static_cast<M>(v)); };
  } else if constexpr (std::is_same_v<M, std::string>) {
    info.readString = [=](engine::Component& c) { return read(self(c)); };
    info.writeString = [=](engine::Component& c, std::string v) { write(self(c), std::move(v)); };
  }
  return info;
}
}  // namespace detail

/// Marks a field of a component as remote-configurable, under `key` or, without one, its own name.
template <class C, class M>
RemoteConfigMemberInfo RemoteConfigValue(M C::*member, const char* name, const char* key = nullptr) {
  static_assert(std::is_base_of_v<engine::Component, C>, "only members of components can be bound");
  return detail::Describe<C, M>(
      name, key, [member](C& c) { return c.*member; }, [member](C& c, M v) { c.*member = std::move(v); });
}

/// Marks a property (a getter and a setter of one value) as remote-configurable.
template <class C, class M>
RemoteConfigMemberInfo RemoteConfigProperty(M (C::*getter)() const, void (C::*setter)(M), const char* name,
                                            const char* key = nullptr) {
  static_assert(std::is_base_of_v<engine::Component, C>, "only members of components can be bound");
  RemoteConfigMemberInfo info = detail::Describe<C, M>(
      name, key, [getter](C& c) { return (c.*getter)(); }, [setter](C& c, M v) { (c.*setter)(std::move(v)); });
  info.isProperty = true;
  return info;
}

}  // namespace Orvane::RemoteConfig

/// One line per configurable field: ORVANE_REMOTE_CONFIG_VALUE(Class, member) or with a key as a third argument.
#define ORVANE_REMOTE_CONFIG_VALUE(Class, member, ...) \
  ::Orvane::RemoteConfig::RemoteConfigValue(&Class::member, #member __VA_OPT__(, ) __VA_ARGS__)
/// One line per configurable property: ORVANE_REMOTE_CONFIG_PROPERTY(Class, Name, GetName, SetName[, key]).
#define ORVANE_REMOTE_CONFIG_PROPERTY(Class, name, getter, setter, ...) \
  ::Orvane::RemoteConfig::RemoteConfigProperty(&Class::getter, &Class::setter, #name __VA_OPT__(, ) __VA_ARGS__)
