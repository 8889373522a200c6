#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The simple (unqualified) name of a type, as the C++ runtime names it:
/// TypeName<Orvane::UserDataManager>() is "UserDataManager".
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

}  // namespace engine
