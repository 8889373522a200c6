#pragma once

#include <cstdint>

namespace engine {

/// Hears when a transform it watches may have moved: its own change or one
/// above it, whenever its version grows. A reader of many transforms (the
/// physics sync before every query) then looks only at those that moved
/// instead of asking each of them.
class TransformWatcher {
 public:
  /// The watched transform's version grew; ticket is the one it was watched with.
  virtual void TransformMoved(uint32_t ticket) = 0;
  /// The watched transform is being destroyed.
  virtual void TransformGone(uint32_t ticket) = 0;

 protected:
  ~TransformWatcher() = default;
};

}  // namespace engine
