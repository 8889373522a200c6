#pragma once

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class MeteorMarker;
class OB;

/// Builds the pieces of a meteor strike: the burning rock that falls, the
/// red warning circle as wide as the blast, and the round rock a blast
/// leaves in the street.
class MeteorTemplate {
 public:
  /// The falling meteor under parent, active.
  static engine::GameObject* BuildMeteor(engine::Transform& parent);
  /// The warning circle at the top of the scene, active, fully clear; its
  /// colour is the blink colour.
  static engine::SpriteRenderer* BuildWarning();
  /// The rock left behind: an obstacle on the layer "OB", marked as a
  /// meteor's, under parent (null: the top of the scene). Under an inactive
  /// parent it waits outside the physics until it is moved out.
  static OB* BuildRock(engine::Transform* parent = nullptr);
  /// The edge marker of a warning out of view, on a screen canvas under
  /// parent, hidden: the warning's red disk and gold rim, a dark sweep that
  /// fills it, a "!" and a gold pointer toward the spot.
  static MeteorMarker* BuildMarker(engine::Transform& parent);
};
