#pragma once

class ZakoDinosaur;

/// Builds a minion: a small horned four-legged dinosaur with its own clips
/// ("Tric_Idle", "Tric_Run", "Tric_Death"), a solid collider on the layer
/// "Human", a rigid body and a HumanGroup marked as a minion.
class ZakoTemplate {
 public:
  /// One minion at the top of the scene, inactive, every field set.
  static ZakoDinosaur* Build();
};
