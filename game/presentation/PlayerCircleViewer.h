#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class Dinosaur;

/// The ring on the ground under every dinosaur that fills as it nears its
/// next level: one ring per dinosaur, kept under it, grown with it at each
/// level-up, removed when it dies.
class PlayerCircleViewer : public AutoCreateSingletonComponent<PlayerCircleViewer> {
 public:
  /// Makes a ring (a radial-fill image among its children) under parent.
  std::function<engine::GameObject*(engine::Transform& parent)> ringTemplate;

  /// A dinosaur's transform and the ring that follows it.
  struct Circle {
    engine::Ref<engine::Transform> dinosaur;
    engine::Ref<engine::Transform> ring;
  };
  /// A dinosaur and its ring's fill image.
  struct FillImage {
    engine::Ref<Dinosaur> dinosaur;
    engine::Ref<engine::Image> image;
  };
  /// Rings that follow a dinosaur.
  std::vector<Circle> circles;
  /// Fill images by dinosaur (kept after a death).
  std::vector<FillImage> images;

  /// Gives a dinosaur its ring, or recolours the ring it has.
  void AddDinosaur(Dinosaur& dinosaur, const engine::Color& color);
  /// Fills a dinosaur's ring to rate (clamped to 0..1 by the image).
  void SetFillAmount(const Dinosaur& dinosaur, float rate);
  /// Grows the ring to the dinosaur's size.
  void LevelUp(const Dinosaur& dinosaur);
  /// Removes the ring of a dinosaur that died.
  void Death(const Dinosaur& dinosaur);
  /// The fill image of a dinosaur, or null.
  engine::Image* ImageOf(const Dinosaur& dinosaur) const;
  /// The ring of a dinosaur, or null.
  engine::Transform* RingOf(const Dinosaur& dinosaur) const;

  /// The viewer when the scene has one, without creating an empty one.
  static PlayerCircleViewer* Find();

  /// Keeps each ring under its dinosaur, after the frame's movement.
  void LateUpdate() override;
};
