#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/DrawItem.h"

namespace engine {

class DrawableRenderer;

/// Keeps the shadow depth of what stands still. The city's buildings and
/// parked cars are most of what casts, and they do not move for seconds on
/// end: their depth is drawn once into a map of their own and reused, and
/// only what moves is drawn over a copy of it each frame. A caster counts
/// as still once what it casts (meshes and matrices) has stayed the same
/// for kRestFrames frames; the kept depth is drawn again when the set of
/// still casters changes (one starts moving, comes to rest, or goes) or
/// when the map is moved. Made without any graphics API, so it is testable.
class StaticShadowCache {
 public:
  static constexpr int kRestFrames = 8;

  /// A hash of what a renderer's items cast: their meshes and matrices.
  static uint64_t Signature(const DrawItem* items, size_t count);

  /// Starts a frame's tally of the still casters.
  void BeginFrame();
  /// Notes what a caster casts this frame; true when it is still (its
  /// depth belongs in the kept map), false while it moves.
  bool Note(DrawableRenderer& renderer, uint64_t signature);
  /// True when the kept depth no longer matches this frame's still casters.
  bool NeedsRedraw() const;
  /// The kept depth now holds this frame's still casters.
  void MarkDrawn();
  /// Forgets the kept depth (the map moved, changed size or the light turned).
  void Invalidate() { valid_ = false; }
  /// How often the kept depth was drawn (for tests and measurements).
  int redraws() const { return redraws_; }

 private:
  uint64_t frameSet_ = 0;
  size_t frameCount_ = 0;
  uint64_t keptSet_ = 0;
  size_t keptCount_ = 0;
  bool valid_ = false;
  int redraws_ = 0;
};

}  // namespace engine
