#pragma once

#include <cstdint>
#include <map>
#include <memory_resource>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/EngineModule.h"

namespace engine {

/// Mixes the playing sounds into the sound card (SDL), or into nothing when
/// headless or when no device opens. Sources keep their own play state on
/// the main thread either way, so the game's rules hear the same thing.
/// It can also record the whole mix into a WAV file, rendered on the main
/// thread in step with the frame clock: the same seeded run writes the same
/// file, with or without a sound card. Both outputs pass a limiter, so a
/// busy moment never clips; a recording also lists every sound it started
/// in a cue file beside it (FILE.wav.cues.jsonl).
class AudioMixer : public EngineModule {
 public:
  /// One sound started, as the mixer saw it.
  struct PlayedSound {
    /// The clip's name.
    std::string name;
    /// Stereo frames already recorded when it started (0 when not recording).
    int64_t frame;
    /// The game's frame number when it started.
    int64_t gameFrame = 0;
  };

  /// Opens the default device when asked to and one exists (after the
  /// first frame is drawn, or when a recording starts).
  explicit AudioMixer(bool openDevice);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// The running engine's mixer, or null.
  static AudioMixer* Current();
  /// True when sound really reaches a device (once it is open).
  bool hasDevice() const { return device_ != 0; }
  /// Frames per second of the mix.
  int sampleRate() const { return deviceRate_; }

  /// Starts a voice; returns its id (never 0). pitch 2 plays an octave up (and twice as fast).
  int StartVoice(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float startSeconds,
                 float pitch = 1.0f);
  /// Stops a voice; an unknown id is ignored.
  void StopVoice(int id);
  /// Changes a voice's loudness.
  void SetVoiceGain(int id, float gain);
  /// Voices the device is playing now.
  int activeVoices() const;
  /// Voices the recording is playing now.
  int recordingVoices() const;
  /// Loudness of everything, 0 to 1.
  float masterVolume() const { return master_; }
  /// Sets the loudness of everything (clamped to 0..1).
  void SetMasterVolume(float v);
  /// Holds every voice where it is (the app in the background): the device
  /// plays silence, the recording keeps time with silence, and sources stop
  /// their clocks until it is lifted.
  void SetPaused(bool paused);
  bool paused() const;

  /// Starts writing the mix to a 16-bit stereo WAV; false when the file cannot be written.
  /// Closing it also writes the cue file, path + CueSuffix.
  bool StartRecording(const std::string& path);
  /// The cue file's name after the WAV's: one JSON line per sound started.
  static constexpr const char* CueSuffix = ".cues.jsonl";
  /// Finishes the file and its cue file; false when writing failed at any point. Harmless when not recording.
  bool StopRecording();
  /// True between StartRecording and StopRecording.
  bool isRecording() const { return recorder_.isOpen(); }
  /// Renders seconds of mix into the recording now (the frame hook does this each frame).
  void RenderRecording(double seconds);

  /// How many times a clip of this name was started.
  int playCount(const std::string& name) const;
  /// Every sound started while recording, oldest first.
  const std::vector<PlayedSound>& playLog() const { return log_; }

  /// Renders the frame's share of the recording.
  void Draw() override;

 private:
  struct Voice {
    int id;
    std::shared_ptr<const AudioClip> clip;
    double position;  // in source samples
    float gain;
    bool loop;
    float pitch;
  };
  static void Callback(void* self, uint8_t* stream, int bytes);
  /// Adds the voices into out (interleaved stereo), limits the sum and drops the finished ones.
  static void MixVoices(std::vector<Voice>& voices, float* out, int frames, int rate, float master,
                        Limiter& limiter);
  bool WriteCues(const std::string& wavPath) const;
  void MakeClips();
  void OpenDevice();
  bool TryOpenDevice();

  uint32_t device_ = 0;
  int deviceRate_ = AudioClip::kDefaultRate;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float master_ = 1.0f;
  int nextId_ = 1;
  bool ownsSubsystem_ = false;
  bool paused_ = false;
  bool drawnOnce_ = false;
  // Asked for a device that is not open yet.
  bool deviceWanted_ = false;
  Limiter deviceLimiter_;

  // Recording, main thread only.
  WavWriter recorder_;
  std::vector<Voice> recorded_;
  std::vector<float> block_;
  double pendingFrames_ = 0;
  Limiter recordLimiter_;
  // Plays by clip name; its nodes come from a pool filled at start, so a
  // clip's first play in a match allocates no node.
  std::pmr::unsynchronized_pool_resource countNodes_;
  std::pmr::map<std::string, int> counts_{&countNodes_};
  std::vector<PlayedSound> log_;
};

}  // namespace engine
