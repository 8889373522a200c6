#pragma once

namespace engine {
class Transform;
}  // namespace engine
class OrientationLayout;

/// Builds the title screen's promotion of the studio's other games: a card
/// with the game's title over its playing clip, the whole card a button to
/// its store page. Nothing is built when no promotion is configured.
class CrossPromotionBuilder {
 public:
  /// The card goes onto the title screen, clear of its buttons; a wide window moves it under START.
  static void Build(engine::Transform& titleScreen, OrientationLayout* layout);
};
