#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/RandomGenerator.h"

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
  /// Plays of a one-shot clip that may sound at once. At 1 each Play
  /// restarts the clip; above 1 plays overlap, and a play past the limit
  /// silences the oldest, so a quick run of bites layers without piling up.
  int maxVoices = 1;
  /// Each overlapping play picks its pitch from 1 - pitchJitter to
  /// 1 + pitchJitter, so a run of the same sound never sounds mechanical.
  float pitchJitter = 0.0f;

  /// Starts the clip from the beginning (or, with maxVoices above 1, once more over the plays still sounding).
  void Play();
  /// Stops and rewinds.
  void Stop();
  /// True from Play until Stop or the end of a non-looping clip.
  bool isPlaying() const { return playing_; }
  /// Seconds into the clip.
  float time() const { return time_; }
  /// Plays another clip once over this one (not counted by isPlaying).
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  /// Plays sounding now (overlapping plays count one each).
  int voices() const { return layers_.empty() ? (playing_ ? 1 : 0) : static_cast<int>(layers_.size()); }

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  float Gain() const { return mute ? 0.0f : volume; }
  bool Layered() const { return maxVoices > 1 && !loop; }
  void PlayLayer();
  void UpdateLayers(float dt);
  struct Layer {
    int voice;
    float left;  // seconds until it ends
  };
  std::vector<Layer> layers_;
  // The sound's own stream: varying a pitch never moves the game's random numbers.
  RandomGenerator pitchRandom_{0x5eedb17e};
  bool playing_ = false;
  float time_ = 0;
  int voice_ = 0;
  float sentGain_ = -1;
};

}  // namespace engine
