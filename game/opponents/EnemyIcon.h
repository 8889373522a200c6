#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"
#include "game/presentation/EdgeMarker.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Dinosaur;

/// The marker of one dinosaur that is off screen: an arrow at the screen's
/// edge in the dinosaur's colour, pointing from the player towards it, with
/// its level. A stronger one lurking just past the left or right edge makes
/// it grow and flash red and black.
class EnemyIcon : public EdgeMarker {
 public:
  /// The arrow, tinted with the dinosaur's colour.
  engine::Ref<engine::Image> image;
  /// The dinosaur's level.
  engine::Ref<engine::Text> levelText;
  /// What is shown and hidden; the icon itself keeps running, so its
  /// warning picks up where it was when it shows again.
  engine::Ref<engine::GameObject> visual;
  /// The image's transform, turned toward the dinosaur.
  engine::Ref<engine::Transform> imageTransform;
  /// The dinosaur shown.
  engine::Ref<Dinosaur> dinosaur;
  /// A warning is showing.
  bool isBlink = false;

  /// Shows a dinosaur and starts the warning watch.
  void Init(Dinosaur& dino);
  /// Writes the level.
  void SetLevel(int level);
  /// Colours the level as the name labels do: green when weaker than the
  /// player, white when even, red when stronger.
  void CompareWith(const Dinosaur& player);
  /// Places the icon for target as seen from the player, or hides it.
  void UpdatePos(const engine::Transform& from, const engine::Transform& target);
  /// True when a stronger dinosaur at viewport point v is close past the left or right edge.
  bool IsEmergency(const engine::Vector3& v) const;
  /// Shows or hides the icon.
  void SetShown(bool shown);
  /// True while the icon is shown.
  bool IsShown() const;

  void Awake() override;

 private:
  static engine::Sequence Blink(engine::Ref<EnemyIcon> self);
  engine::SequenceHandle running;
};
