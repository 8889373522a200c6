#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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
class EnemyIcon : public engine::Behaviour {
 public:
  /// The arrow, tinted with the dinosaur's colour.
  engine::Ref<engine::Image> image;
  /// The dinosaur's level.
  engine::Ref<engine::Text> levelText;
  /// What is shown and hidden; the icon itself keeps running, so its
  /// warning picks up where it was when it shows again.
  engine::Ref<engine::GameObject> visual;
  /// Left and right margins in viewport units.
  engine::Vector2 horizontalMargin{0.06f, 0.06f};
  /// Bottom and top margins in viewport units: clear of the score, the clock
  /// and the level gauge at the top, and of the banner at the bottom.
  engine::Vector2 verticalMargin{0.1f, 0.17f};
  /// Bottom and top bands of the screen the interface keeps (the banner, and
  /// the score, clock and gauge), in pixels of the 1080 x 1920 reference
  /// canvas: a wide window scales them too, so the margins above alone fall short.
  engine::Vector2 hudBands{110.0f, 250.0f};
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
  /// The icon's width on screen, in pixels.
  float Footprint() const;
  /// A place for the icon at p, moved along the edge it sits on until it
  /// keeps gap pixels from another icon at q, and still inside the margins.
  engine::Vector3 SlideAlongEdge(const engine::Vector3& p, const engine::Vector3& q, float gap) const;

  void Awake() override;

 private:
  static engine::Sequence Blink(engine::Ref<EnemyIcon> self);
  engine::SequenceHandle running;
  // Lowest and highest viewport y the icon's centre may take.
  engine::Vector2 VerticalRange() const;
  // True when the icon sits on the left or right edge (it slides up and down).
  bool onSideEdge_ = false;
};
