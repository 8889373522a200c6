#pragma once

namespace engine {

/// The system's sound library below SDL's audio.
class SoundLibrary {
 public:
  /// Keeps its own complaints out of the log: on a machine without a sound
  /// card ALSA prints a screenful, where our one "No audio" line says all a
  /// player needs. The browser's Web Audio says nothing, so there it does nothing.
  static void Quiet();
};

}  // namespace engine
