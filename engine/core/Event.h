#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Names one listener of an Event so that it can be removed.
struct EventHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  constexpr bool operator==(const EventHandle&) const = default;
};

/// A list of listeners called in the order they were added. Adding or
/// removing during Invoke is safe: a listener added during an invoke first
/// runs on the next invoke, and a removed one is not called again.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; an empty function is ignored and gives an empty handle.
  EventHandle Add(Listener listener) {
    if (!listener) return {};
    EventHandle handle{nextId_++};
    (invokeDepth_ > 0 ? pending_ : entries_).push_back({handle.id, std::move(listener)});
    return handle;
  }
  /// Removes one listener; an unknown handle is ignored.
  void Remove(EventHandle handle) {
    if (!handle) return;
    for (auto* list : {&entries_, &pending_}) {
      for (auto& e : *list) {
        if (e.id == handle.id) {
          e.id = 0;
          removed_ = true;
        }
      }
    }
    Compact();
  }
  /// Removes every listener.
  void RemoveAll() {
    for (auto& e : entries_) e.id = 0;
    pending_.clear();
    removed_ = !entries_.empty();
    Compact();
  }
  /// Calls every listener with the arguments.
  void Invoke(Args... args) {
    ++invokeDepth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].id != 0) entries_[i].listener(args...);
    }
    --invokeDepth_;
    Compact();
  }
  /// Number of listeners.
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.id != 0;
    for (const auto& e : pending_) n += e.id != 0;
    return n;
  }
  bool IsEmpty() const { return Count() == 0; }

  EventHandle operator+=(Listener listener) { return Add(std::move(listener)); }
  void operator-=(EventHandle handle) { Remove(handle); }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  void Compact() {
    if (invokeDepth_ > 0) return;
    if (removed_) {
      std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
      removed_ = false;
    }
    for (auto& e : pending_) {
      if (e.id != 0) entries_.push_back(std::move(e));
    }
    pending_.clear();
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  uint64_t nextId_ = 1;
  int invokeDepth_ = 0;
  bool removed_ = false;
};

}  // namespace engine
