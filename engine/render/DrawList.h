#pragma once

#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

/// What the world asks to be drawn this frame, split into the opaque and
/// the see-through queue. Made without any graphics API, so it is testable.
class DrawList {
 public:
  /// True when an item belongs in the see-through queue (its material or
  /// its tint lets the world behind show).
  static bool IsSeeThrough(const DrawItem& item);
  /// Adds an item to the queue its material asks for.
  void Add(const DrawItem& item);
  /// Empties both queues, keeping their memory.
  void Clear();
  const std::vector<DrawItem>& opaque() const { return opaque_; }
  const std::vector<DrawItem>& transparent() const { return transparent_; }
  /// The queues for sorting in place.
  std::vector<DrawItem>& mutableOpaque() { return opaque_; }
  std::vector<DrawItem>& mutableTransparent() { return transparent_; }

 private:
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;
};

}  // namespace engine
