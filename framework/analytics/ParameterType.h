#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Orvane::Analytics {

/// The declared value type of an event parameter.
enum class ParameterType { Int, Long, Float, Double, Bool, String };

/// The parameter type of a C++ value type; only these six may be event parameters.
template <class T>
constexpr ParameterType ParameterTypeOf() {
  if constexpr (std::is_same_v<T, int>) return ParameterType::Int;
  else if constexpr (std::is_same_v<T, int64_t>) return ParameterType::Long;
  else if constexpr (std::is_same_v<T, float>) return ParameterType::Float;
  else if constexpr (std::is_same_v<T, double>) return ParameterType::Double;
  else if constexpr (std::is_same_v<T, bool>) return ParameterType::Bool;
  else if constexpr (std::is_same_v<T, std::optional<std::string>>) return ParameterType::String;
  else {
    static_assert(std::is_same_v<T, std::string>, "event parameters are int, int64_t, float, double, bool or string");
    return ParameterType::String;
  }
}

}  // namespace Orvane::Analytics
