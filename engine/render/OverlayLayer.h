#pragma once

#include <functional>
#include <vector>

#include "engine/render/OverlayPainter.h"

namespace engine {

/// The topmost layer of the screen, above every canvas. Whoever needs it
/// (the ad sandbox) adds a paint function; a blocking one also keeps the
/// pointer away from the interface below while it is there.
class OverlayLayer {
 public:
  using PaintFunction = std::function<void(OverlayPainter&)>;

  /// Adds a paint function; returns its id.
  int Add(PaintFunction paint, bool blocksInput);
  /// Removes one; an unknown id is ignored.
  void Remove(int id);
  /// True while any blocking paint function is in place.
  bool blocksInput() const;
  /// Number of paint functions in place.
  size_t count() const { return entries_.size(); }
  /// Runs every paint function in the order they were added.
  void Paint(OverlayPainter& painter);

 private:
  struct Entry {
    int id;
    PaintFunction paint;
    bool blocks;
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
};

}  // namespace engine
