#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Orvane::Ads {

/// A multicast callback of an ad adapter. The network raises it on its own
/// thread while the main thread subscribes, so adding, removing and raising
/// are safe from any thread; handlers run outside the lock and may add or
/// remove handlers themselves.
template <class... Args>
class AdMediationEvent {
 public:
  using Handler = std::function<void(Args...)>;

  /// Adds a handler; returns its id (0 for an empty handler).
  int Add(Handler handler) {
    if (!handler) return 0;
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }
  /// Removes a handler by id.
  void Remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  /// Removes every handler.
  void RemoveAll() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
  }
  /// Calls every handler in the order they were added; nothing when there is none.
  void Invoke(Args... args) const {
    std::vector<std::pair<int, Handler>> snapshot;
    {
      std::lock_guard lock(mutex_);
      snapshot = handlers_;
    }
    for (const auto& h : snapshot) h.second(args...);
  }
  /// Number of handlers.
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace Orvane::Ads
