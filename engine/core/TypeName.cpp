/*
 * Demangles a runtime type name and cuts it to its last part. Template arguments go first because
 * they may contain "::" themselves: "a::Box<b::Item>" becomes "a::Box", then "Box".
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments, then every enclosing namespace or class.
  size_t templateStart = full.find('<');
  if (templateStart != std::string::npos) full.erase(templateStart);
  size_t lastColon = full.rfind("::");
  return lastColon == std::string::npos ? full : full.substr(lastColon + 2);
}

}  // namespace engine
