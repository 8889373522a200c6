#pragma once

/// The game's physics layers and the collision matrix, set in one place.
/// Numbers matter: rules skip pieces on layers above 8, and thrown pieces
/// move to layer 9.
class GameLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Thrown = 9;
  static constexpr int Human = 10;
  static constexpr int RexBody = 11;
  static constexpr int RexMouth = 12;
  static constexpr int RexDetector = 13;
  static constexpr int RexFoot = 14;
  static constexpr int OB = 15;
  /// Tree crowns: no collider, nothing bumps into them, but the camera
  /// fades one that stands on its line of sight to the player.
  static constexpr int Prop = 16;
  /// The ground: it holds bodies up but is nothing a foot or mouth reacts to,
  /// and rays (the camera's see-through check, stacks cast upwards) skip it.
  static constexpr int Ground = IgnoreRaycast;

  /// Names the layers and sets which pairs touch. Safe to call again.
  static void Configure();
};
