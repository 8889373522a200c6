#pragma once

class SoundManager;

/// Builds the sound manager: one source per named sound under it, each with
/// its synthesized clip and a loudness that sits well beside the others.
class SoundBuilder {
 public:
  /// The new manager's object is inactive; activating it wakes the manager.
  static SoundManager* Build();
};
