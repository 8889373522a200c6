#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/presentation/EdgeMarker.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// The edge marker of a meteor about to land out of view: the warning's own
/// look (a gold rim round a dark disk that fills red as the impact nears),
/// pointing at the spot, pulsing faster and growing as the moment comes.
class MeteorMarker : public EdgeMarker {
 public:
  /// What is shown and hidden.
  engine::Ref<engine::GameObject> visual;
  /// The radial fill: the part of the warning's time already run.
  engine::Ref<engine::Image> fill;
  /// Turned toward the spot; the pointer hangs off it.
  engine::Ref<engine::Transform> aim;
  /// The warning shown, while the marker is up.
  engine::Ref<engine::SpriteRenderer> warning;

  /// Shows the warning at viewport point v (off the open view), progress of
  /// the way from its first blink to its impact.
  void Show(engine::SpriteRenderer& shown, const engine::Vector3& v, float progress);
  /// Hides the marker and lets go of its warning.
  void Hide();
  /// True while the marker is shown.
  bool IsShown() const;

 private:
  // The pulse's phase: it quickens as the impact nears, so it is summed
  // frame by frame rather than read from the clock.
  float phase_ = 0.0f;
};
