#include "framework/storage/StorageTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orvane {

std::string StorageTypeName::Of(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                       &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (size_t pos = name.find("::"); pos != std::string::npos; pos = name.find("::", pos + 1)) {
    name.replace(pos, 2, ".");
  }
  return name;
}

}  // namespace Orvane
