#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The game's sounds, synthesised on first use and kept for the process.
/// Names: "CrowdMurmur" (loop), "Crash", "Bomb", "Coin", "Roar", "Bite",
/// "Footsteps" (loop), "LevelUp", "Fanfare", "Achievement", "RankUp",
/// "EggShake", "EggOpen", the two music loops "MusicTitle" and "MusicPlay",
/// the countdown's "Beep", "Go" and "Tick", "Click" for buttons, the
/// meteor's "Whistle" and the "FailSting" of a lost match.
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
  static std::shared_ptr<AudioClip> MusicTitle();
  static std::shared_ptr<AudioClip> MusicPlay();
  static std::shared_ptr<AudioClip> Beep();
  static std::shared_ptr<AudioClip> Go();
  static std::shared_ptr<AudioClip> Tick();
  static std::shared_ptr<AudioClip> Click();
  static std::shared_ptr<AudioClip> Whistle();
  static std::shared_ptr<AudioClip> FailSting();
};

}  // namespace engine
