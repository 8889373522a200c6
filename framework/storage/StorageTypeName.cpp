/*
 * Turns the compiler's name for a type into a readable key by demangling it and replacing "::"
 * with a point.
 */
#include "framework/storage/StorageTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orvane {

std::string StorageTypeName::Of(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it must be released with free.
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       &std::free);
  const std::string full = status == 0 && demangled ? demangled.get() : type.name();
  std::string name;
  name.reserve(full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    if (full.compare(i, 2, "::") == 0) {
      name += '.';
      ++i;
    } else {
      name += full[i];
    }
  }
  return name;
}

}  // namespace Orvane
