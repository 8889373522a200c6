#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

/// A value handed to an outside analytics service.
/// std::monostate is a value the service receives as null.
using ServiceValue = std::variant<bool, int64_t, double, std::string, std::monostate>;

/// A named value of an analytics event.
struct ServiceParameter {
  /// The parameter's name.
  std::string name;
  /// Its value.
  ServiceValue value;
};

}  // namespace platform
