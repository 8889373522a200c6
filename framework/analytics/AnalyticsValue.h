#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Orvane::Analytics {

/// One boxed event value; std::monostate is a text parameter sent as null (an optional text left empty).
using AnalyticsValue = std::variant<int, int64_t, float, double, bool, std::string, std::monostate>;

/// Boxes one value of a key's declared type; an empty optional text becomes null.
template <class T>
AnalyticsValue BoxAnalyticsValue(T value) {
  if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    if (!value) return std::monostate{};
    return std::move(*value);
  } else {
    return AnalyticsValue(std::in_place_type<T>, std::move(value));
  }
}

}  // namespace Orvane::Analytics
