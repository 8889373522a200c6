// Forced into every source of the browser build: the parts of C++20 that the
// game uses and Debian's emscripten (libc++ 13) does not have yet. Each is the
// standard's own interface, so the code stays plain C++20 and this header goes
// away with a newer toolchain.
#pragma once

#include <bit>
#include <charconv>
#include <chrono>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace web_gaps {
// The shortest text that reads back as the same value, like to_chars.
template <class F>
to_chars_result ShortestFloat(char* first, char* last, F value) {
  char text[64];
  int n = 0;
  for (int precision = 1; precision <= 17; ++precision) {
    n = snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    if (static_cast<F>(strtod(text, nullptr)) == value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  memcpy(first, text, static_cast<size_t>(n));
  return {first + n, errc{}};
}

// Reads a decimal float without a sign of its own beyond a leading minus and
// without leading space, as from_chars does, independent of the C locale's
// decimal point only as far as strtod is ("C" in the browser).
template <class F>
from_chars_result ParseFloat(const char* first, const char* last, F& value) {
  char text[128];
  const size_t length = static_cast<size_t>(last - first);
  if (length == 0 || length >= sizeof text || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n') {
    return {first, errc::invalid_argument};
  }
  memcpy(text, first, length);
  text[length] = '\0';
  char* end = nullptr;
  const double parsed = strtod(text, &end);
  if (end == text) return {first, errc::invalid_argument};
  value = static_cast<F>(parsed);
  return {first + (end - text), errc{}};
}
}  // namespace web_gaps

inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_gaps::ShortestFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_gaps::ShortestFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return web_gaps::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return web_gaps::ParseFloat(first, last, value);
}

namespace chrono {
template <class R1, class P1, class R2, class P2>
constexpr auto operator<=>(const duration<R1, P1>& a, const duration<R2, P2>& b) {
  using Common = common_type_t<duration<R1, P1>, duration<R2, P2>>;
  return Common(a).count() <=> Common(b).count();
}
template <class C, class D1, class D2>
constexpr auto operator<=>(const time_point<C, D1>& a, const time_point<C, D2>& b) {
  return a.time_since_epoch() <=> b.time_since_epoch();
}
}  // namespace chrono

}  // namespace std
