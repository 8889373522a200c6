#pragma once

#include <string>
#include <typeinfo>

namespace Orvane {

/// The full name of a type as the storages use it for typed keys: its
/// namespaces and name joined by points ("Orvane.UserData").
class StorageTypeName {
 public:
  /// The full name of the type.
  static std::string Of(const std::type_info& type);
  /// The full name of T.
  template <class T>
  static const std::string& Of() {
    static const std::string name = Of(typeid(T));
    return name;
  }
};

}  // namespace Orvane
