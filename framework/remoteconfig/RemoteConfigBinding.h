#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <variant>

namespace Orvane::RemoteConfig {

/// A default value handed to the remote-configuration service.
using RemoteConfigDefault = std::variant<bool, double, long long, std::string>;

/// Ties one remote key to one member of a component: the member's value is
/// the key's default, and the server's value is written back into the member
/// each time fetched values are activated.
class RemoteConfigBinding {
 public:
  /// The remote key.
  std::string Key;

  virtual ~RemoteConfigBinding() = default;
  /// Reads the service's value for Key and writes it into the member.
  virtual void UpdateValue() = 0;
  /// Adds Key and the default value to the map, once per binding.
  virtual void RegisterSelfWith(std::map<std::string, RemoteConfigDefault>& defaults) = 0;
  /// "RemoteConfigBinding(Name:<key>, DefaultValue:<value>)".
  virtual std::string ToString() const = 0;
};

/// The binding of a value type T: a getter reading the service, a setter writing the member.
template <class T>
class RemoteConfigBindingOf : public RemoteConfigBinding {
 public:
  using Getter = std::function<T(const std::string&)>;
  using Setter = std::function<void(T)>;

  /// Stores the parts, then writes the default into the member once.
  RemoteConfigBindingOf(std::string key, T defaultValue, Getter getter, Setter setter)
      : DefaultValue(std::move(defaultValue)), getter(std::move(getter)), setter(std::move(setter)) {
    Key = std::move(key);
    if (this->setter) this->setter(DefaultValue);
  }

  /// The member's value when the binding was made.
  T DefaultValue;
  /// True once the default went into a defaults map.
  bool hasRegistered = false;

  void UpdateValue() override {
    if (getter && setter) setter(getter(Key));
  }
  void RegisterSelfWith(std::map<std::string, RemoteConfigDefault>& defaults) override {
    if (hasRegistered) return;
    defaults[Key] = RemoteConfigDefault(DefaultValue);
    hasRegistered = true;
  }
  std::string ToString() const override {
    std::ostringstream out;
    out << std::boolalpha << "RemoteConfigBinding(Name:" << Key << ", DefaultValue:" << DefaultValue << ")";
    return out.str();
  }

 private:
  Getter getter;
  Setter setter;
};

/// A boolean member.
class RemoteConfigBindingBool : public RemoteConfigBindingOf<bool> {
 public:
  using RemoteConfigBindingOf<bool>::RemoteConfigBindingOf;
};
/// A float or double member.
class RemoteConfigBindingDouble : public RemoteConfigBindingOf<double> {
 public:
  using RemoteConfigBindingOf<double>::RemoteConfigBindingOf;
};
/// An int or 64-bit member.
class RemoteConfigBindingLong : public RemoteConfigBindingOf<long long> {
 public:
  using RemoteConfigBindingOf<long long>::RemoteConfigBindingOf;
};
/// A string member.
class RemoteConfigBindingString : public RemoteConfigBindingOf<std::string> {
 public:
  using RemoteConfigBindingOf<std::string>::RemoteConfigBindingOf;
};

}  // namespace Orvane::RemoteConfig
