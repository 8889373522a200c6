#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays a clip at its object. Play state and clip time advance with the
/// frame clock on the main thread, so isPlaying reads the same with a sound
/// card or without one.
class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  /// Loudness, 0 to 1.
  float volume = 1.0f;
  bool loop = false;
  /// Plays silently (the clip still runs).
  bool mute = false;
  /// Starts playing when the object comes up.
  bool playOnAwake = false;

  /// Starts the clip from the beginning.
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// True from Play until Stop or the end of a non-looping clip.
  bool isPlaying() const { return playing_; }
  /// Seconds into the clip.
  float time() const { return time_; }
  /// Plays another clip once over this one (not counted by isPlaying).
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  float Gain() const { return mute ? 0.0f : volume; }
  bool playing_ = false;
  float time_ = 0;
  int voice_ = 0;
  float sentGain_ = -1;
};

}  // namespace engine
