#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// A small per-thread memo keyed by a most-derived type. Open addressing, so
/// two types that land on one slot do not keep evicting each other: a miss
/// costs a dynamic_cast, and a failed one compares type names.
template <class Value, std::size_t N>
class TypeMemo {
  static_assert((N & (N - 1)) == 0, "N must be a power of two");

 public:
  /// The value remembered for 'type'; make() gives it the first time (and
  /// every time, should the table ever fill up).
  template <class Make>
  const Value& Get(const std::type_info* type, Make&& make) {
    std::size_t i = Slot(type);
    for (std::size_t probe = 0; probe < kProbes; ++probe, i = (i + 1) & (N - 1)) {
      Entry& e = entries_[i];
      if (e.type == type) return e.value;
      if (e.type == nullptr) {
        e.value = make();
        e.type = type;
        return e.value;
      }
    }
    overflow_ = make();
    return overflow_;
  }

 private:
  static constexpr std::size_t kProbes = N < 16 ? N : 16;
  struct Entry {
    const std::type_info* type = nullptr;
    Value value{};
  };
  static std::size_t Slot(const std::type_info* type) {
    // Type descriptors sit side by side in memory; mix the address so
    // neighbours spread over the table.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(bits >> 40) & (N - 1);
  }
  std::array<Entry, N> entries_{};
  Value overflow_{};
};

/// dynamic_cast<T*>(p) with the answer remembered per dynamic type. Our
/// type lookups (GetComponent, the UI walk, module lookups) run many times
/// a frame, and a failed dynamic_cast compares type names; here a repeat
/// costs a typeid and a table probe. The pointer adjustment from Base to T
/// is fixed for a given most-derived type, so it is stored alongside.
template <class T, class Base>
T* FastCast(Base* p) {
  if (!p) return nullptr;
  struct Answer {
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  // Per thread, so engines on other threads (tests) never share a table.
  static thread_local TypeMemo<Answer, 64> memo;
  auto* bytes = reinterpret_cast<char*>(const_cast<std::remove_cv_t<Base>*>(p));
  const Answer& a = memo.Get(&typeid(*p), [&] {
    T* cast = dynamic_cast<T*>(p);
    const auto* to = reinterpret_cast<const char*>(cast);
    return Answer{cast ? to - bytes : 0, cast != nullptr};
  });
  return a.is ? reinterpret_cast<T*>(bytes + a.offset) : nullptr;
}

}  // namespace engine
