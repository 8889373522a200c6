#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// dynamic_cast<T*>(p) with the answer remembered per dynamic type. Our
/// type lookups (GetComponent, the UI walk, module lookups) run many times
/// a frame, and a failed dynamic_cast compares type names; here a repeat
/// costs a typeid and a table probe. The pointer adjustment from Base to T
/// is fixed for a given most-derived type, so it is stored alongside.
template <class T, class Base>
T* FastCast(Base* p) {
  if (!p) return nullptr;
  struct Entry {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  // Per thread, so engines on other threads (tests) never share a table.
  static thread_local std::array<Entry, 64> cache{};
  const std::type_info* type = &typeid(*p);
  Entry& e = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % cache.size()];
  if (e.type == type) {
    if (!e.is) return nullptr;
    auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<Base>*>(p));
    return reinterpret_cast<T*>(bytes + e.offset);
  }
  T* cast = dynamic_cast<T*>(p);
  const auto* from = reinterpret_cast<const char*>(p);
  const auto* to = reinterpret_cast<const char*>(cast);
  e = {type, cast ? to - from : 0, cast != nullptr};
  return cast;
}

}  // namespace engine
