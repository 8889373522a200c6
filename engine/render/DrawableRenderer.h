#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

/// A renderer that puts draw items into the frame's list. Every enabled one
/// is known to the backend, which culls it by bounds and asks it for items.
class DrawableRenderer : public Renderer {
 public:
  /// Whether the sun's shadow map sees this renderer.
  bool castShadows = true;
  /// Whether shadows fall onto this renderer.
  bool receiveShadows = true;
  /// Among see-through things, a higher order draws later (on top).
  int sortingOrder = 0;
  /// Drawn after the whole world over a fresh depth buffer, so no building
  /// hides it (marks that must always read: the player's label, the crown).
  bool drawOnTop = false;

  /// What the shadow pass last saw this renderer cast and for how many
  /// frames it stayed the same (kept by StaticShadowCache).
  struct ShadowRest {
    uint64_t signature = 0;
    int frames = 0;
  };
  ShadowRest shadowRest;

  /// Adds this frame's items for one camera.
  virtual void CollectDraws(DrawList& list, const Camera& camera) = 0;

  /// Every enabled renderer on an active object, in the order they came up.
  static const std::vector<DrawableRenderer*>& all();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The enabled renderers in the order they came up. A disable leaves a hole
  // (null) instead of shifting the rest, so it costs the same with a crowd of
  // thousands; the holes are squeezed out in order before anyone reads the
  // list and before it would have to grow.
  struct Registry {
    std::vector<DrawableRenderer*> items;
    size_t holes = 0;
  };
  static Registry& registry();
  static void Compact(Registry& r);
  static constexpr size_t kUnlisted = static_cast<size_t>(-1);
  size_t registryIndex_ = kUnlisted;
};

}  // namespace engine
