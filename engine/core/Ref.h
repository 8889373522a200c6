#pragma once

#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

/// A weak reference to a scene object. It reads as null once the object is
/// gone, so it may be kept across frames and suspension points, unlike a raw
/// pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* object) {        // NOLINT(google-explicit-constructor)
    if (object) {
      handle_ = static_cast<const Object*>(object)->handle();
      cached_ = object;
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT(google-explicit-constructor)

  /// The object, or null when it has been destroyed.
  T* Get() const { return ObjectRegistry::Resolve(handle_) ? cached_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  /// The handle this reference holds.
  ObjectHandle handle() const { return handle_; }

 private:
  ObjectHandle handle_{};
  T* cached_ = nullptr;
};

}  // namespace engine
