#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/RandomGenerator.h"

namespace engine {

/// Wave shapes of a tone.
enum class Waveform { Sine, Square, Triangle, Saw };

/// Loudness over a sound's life: rise, fall to the sustain level, hold,
/// then fade out over release at the end. Seconds, except sustain (0..1).
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  /// Gain at time t of a sound that lasts duration seconds.
  float At(float t, float duration) const;
};

/// Builds a sound from tones, sweeps and noise bursts laid on a timeline,
/// then normalises it. Our sounds are all made this way.
class ClipSynth {
 public:
  explicit ClipSynth(float seconds, int sampleRate = AudioClip::kDefaultRate, uint64_t seed = 1);
  /// Samples in a clip of these seconds.
  static int SamplesFor(float seconds, int sampleRate);

  /// A steady tone.
  ClipSynth& Tone(float hz, float start, float duration, float amplitude, Waveform wave = Waveform::Sine,
                  const Envelope& env = {});
  /// A tone gliding from one pitch to another.
  ClipSynth& Sweep(float fromHz, float toHz, float start, float duration, float amplitude,
                   Waveform wave = Waveform::Sine, const Envelope& env = {});
  /// White noise through a one-pole low-pass (brightness 0 dull .. 1 bright).
  ClipSynth& Noise(float start, float duration, float amplitude, float brightness, const Envelope& env = {});
  /// Scales to a peak and makes the clip.
  std::shared_ptr<AudioClip> Build(std::string name, float peak = 0.9f);

 private:
  size_t Index(float seconds) const;
  float Wave(Waveform w, double phase) const;
  std::vector<float> buffer_;
  int rate_;
  RandomGenerator random_;
};

}  // namespace engine
