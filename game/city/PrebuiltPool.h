#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Scene objects built ahead, before play, and handed out one by one as the
/// match asks for them, so that a play frame builds nothing. A parked object
/// is exactly as its builder left it: inactive, never woken, so it joins the
/// world (physics, the frame's update lists, lookups by name) only when it is
/// handed out and switched on, as a freshly built one would. Objects are
/// handed out once, in the order they were built; a dry pool builds afresh.
template <class T>
class PrebuiltPool {
 public:
  /// Builds count more objects with make (which answers an inactive object,
  /// or null when it cannot build).
  template <class Make>
  void Fill(int count, Make&& make) {
    items_.reserve(items_.size() + static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
      if (T* t = make()) items_.emplace_back(t);
    }
  }

  /// The next parked object; when none is left, a new one from make.
  /// Anything destroyed or switched on while parked is passed over.
  template <class Make>
  T* Take(Make&& make) {
    while (next_ < items_.size()) {
      T* t = items_[next_++].Get();
      if (t && !t->gameObject().activeSelf()) return t;
    }
    return make();
  }

  /// Objects still parked.
  int Remaining() const { return static_cast<int>(items_.size() - next_); }

 private:
  std::vector<engine::Ref<T>> items_;
  size_t next_ = 0;
};
