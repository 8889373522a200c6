#pragma once

class Effector;
class PlayerCircleViewer;

/// The match's effect templates: particle bursts for eating, kills,
/// breaking and levelling up, the floating score number and the ring under
/// each dinosaur. Art is procedural; these set each effect's look.
class EffectTemplates {
 public:
  /// Gives the effector its eight effects and its number.
  static void Wire(Effector& effector);
  /// Gives the ring viewer its ring.
  static void Wire(PlayerCircleViewer& viewer);
};
