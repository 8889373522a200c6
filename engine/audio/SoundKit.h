#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The game's sounds, synthesised on first use and kept for the process.
/// Names: "CrowdMurmur" (loop), "Crash", "Bomb", "Coin", "Roar", "Bite",
/// "Footsteps" (loop), "LevelUp", "Fanfare", "Achievement", "RankUp",
/// "EggShake", "EggOpen".
class SoundKit {
 public:
  /// The clip of a name, or null for an unknown name.
  static std::shared_ptr<AudioClip> Get(const std::string& name);
  /// Every name the kit knows.
  static const std::vector<std::string>& names();

  static std::shared_ptr<AudioClip> CrowdMurmur();
  static std::shared_ptr<AudioClip> Crash();
  static std::shared_ptr<AudioClip> Bomb();
  static std::shared_ptr<AudioClip> Coin();
  static std::shared_ptr<AudioClip> Roar();
  static std::shared_ptr<AudioClip> Bite();
  static std::shared_ptr<AudioClip> Footsteps();
  static std::shared_ptr<AudioClip> LevelUp();
  static std::shared_ptr<AudioClip> Fanfare();
  static std::shared_ptr<AudioClip> Achievement();
  static std::shared_ptr<AudioClip> RankUp();
  static std::shared_ptr<AudioClip> EggShake();
  static std::shared_ptr<AudioClip> EggOpen();
};

}  // namespace engine
