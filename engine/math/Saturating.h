#pragma once

#include <limits>
#include <type_traits>

namespace engine {

/// a + b for integers, held at the type's limit instead of overflowing: a
/// counter that has reached the top stays there, it never wraps to negative.
template <class T>
constexpr T SaturatingAdd(T a, T b) {
  static_assert(std::is_integral_v<T>);
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
