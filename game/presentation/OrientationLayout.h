#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

/// Moves interface elements between a portrait and a landscape place as the
/// window turns or goes full screen, so that in a wide window the title, the
/// countdown and the end panels stand beside the dinosaur in the middle
/// rather than over it. Panels register their landscape place once; the
/// portrait place is where they were built.
class OrientationLayout : public engine::Behaviour {
 public:
  /// Gives an element a landscape place (anchor in 0..1 of its parent and
  /// offset from it); its present anchor and offset are its portrait place.
  /// A landscape scale of s shrinks or grows the element there.
  void Add(engine::RectTransform& rect, const engine::Vector2& landscapeAnchor,
           const engine::Vector2& landscapeOffset, float landscapeScale = 1.0f);
  /// True while the screen is wider than it is tall.
  static bool IsLandscape();

  void LateUpdate() override;

 private:
  struct Place {
    engine::Vector2 anchor, offset;
    float scale;
  };
  struct Entry {
    engine::Ref<engine::RectTransform> rect;
    Place portrait, landscape;
  };
  void Apply(bool landscape);

  std::vector<Entry> entries;
  int applied = -1;  // -1 none yet, 0 portrait, 1 landscape
};
