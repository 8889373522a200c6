#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"

namespace engine {

/// Mixes the playing sounds into the sound card (SDL), or into nothing when
/// headless or when no device opens. Sources keep their own play state on
/// the main thread either way, so the game's rules hear the same thing.
class AudioMixer : public EngineModule {
 public:
  /// Opens the default device when asked to and one exists.
  explicit AudioMixer(bool openDevice);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// The running engine's mixer, or null.
  static AudioMixer* Current();
  /// True when sound really reaches a device.
  bool hasDevice() const { return device_ != 0; }

  /// Starts a voice; returns its id (never 0).
  int StartVoice(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float startSeconds);
  void StopVoice(int id);
  void SetVoiceGain(int id, float gain);
  /// Voices the device is playing now.
  int activeVoices() const;
  /// Loudness of everything, 0 to 1.
  float masterVolume() const { return master_; }
  void SetMasterVolume(float v);
  /// Holds every voice where it is (the app in the background): the device
  /// plays silence and sources stop their clocks until it is lifted.
  void SetPaused(bool paused);
  bool paused() const;

 private:
  struct Voice {
    int id;
    std::shared_ptr<const AudioClip> clip;
    double position;  // in source samples
    float gain;
    bool loop;
  };
  static void Callback(void* self, uint8_t* stream, int bytes);
  void Mix(float* out, int frames);

  uint32_t device_ = 0;
  int deviceRate_ = AudioClip::kDefaultRate;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float master_ = 1.0f;
  int nextId_ = 1;
  bool ownsSubsystem_ = false;
  bool paused_ = false;
};

}  // namespace engine
