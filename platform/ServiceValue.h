#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

/// A value handed to an outside analytics service.
using ServiceValue = std::variant<bool, int64_t, double, std::string>;

/// A named value of an analytics event.
struct ServiceParameter {
  /// The parameter's name.
  std::string name;
  /// Its value.
  ServiceValue value;
};

}  // namespace platform
