/*
 * Renders sounds by adding waves and filtered noise into one sample buffer. The constructor fills
 * it with silence, and each generator adds to what is there, so parts can overlap. Noise draws
 * from one seeded generator, so the order of Noise calls matters. Build comes last, because it
 * moves the buffer into the clip.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kTwoPi = 6.283185307179586;
}

// Release multiplies the other stages, so a sound shorter than its attack and decay still fades to
// zero. With attack 0.004, decay 0.08 and sustain 0.3, the gain at 0.044 is 0.65 before release.
float Envelope::At(float t, float duration) const {
  if (t < 0 || t > duration) return 0.0f;
  float g;
  if (t < attack) g = t / std::max(1e-5f, attack);
  else if (t < attack + decay) g = 1.0f - (1.0f - sustain) * (t - attack) / std::max(1e-5f, decay);
  else g = sustain;
  float left = duration - t;
  if (left < release) g *= left / std::max(1e-5f, release);
  return g;
}

ClipSynth::ClipSynth(float seconds, int sampleRate, uint64_t seed)
    : buffer_(static_cast<size_t>(SamplesFor(seconds, sampleRate)), 0.0f),
      rate_(sampleRate), random_(seed) {}

int ClipSynth::SamplesFor(float seconds, int sampleRate) {
  return static_cast<int>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

size_t ClipSynth::Index(float s) const {
  // Clamping to the buffer's size, used as an exclusive end, cuts off parts that run past the
  // clip.
  return static_cast<size_t>(std::clamp(s * static_cast<float>(rate_), 0.0f, static_cast<float>(buffer_.size())));
}

float ClipSynth::Wave(Waveform w, double phase) const {
  double p = phase - std::floor(phase);
  switch (w) {
    case Waveform::Sine: return static_cast<float>(std::sin(p * kTwoPi));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Waveform::Saw: return static_cast<float>(2 * p - 1);
  }
  return 0.0f;
}

ClipSynth& ClipSynth::Tone(float hz, float start, float duration, float amplitude, Waveform wave,
                           const Envelope& env) {
  return Sweep(hz, hz, start, duration, amplitude, wave, env);
}

// Both pitches must be above zero, since the glide uses their ratio: 100 to 400 Hz passes 200
// halfway.
ClipSynth& ClipSynth::Sweep(float fromHz, float toHz, float start, float duration, float amplitude,
                            Waveform wave, const Envelope& env) {
  size_t b = Index(start), e = Index(start + duration);
  double phase = 0;
  for (size_t i = b; i < e; ++i) {
    float t = static_cast<float>(i - b) / static_cast<float>(rate_);
    // Glide in log space, as the ear hears pitch.
    float hz = fromHz * std::pow(toHz / fromHz, t / std::max(1e-5f, duration));
    // Phase accumulates in cycles because the pitch changes per sample; 441 Hz at rate 44100 adds
    // 0.01.
    phase += hz / static_cast<double>(rate_);
    buffer_[i] += Wave(wave, phase) * amplitude * env.At(t, duration);
  }
  return *this;
}

ClipSynth& ClipSynth::Noise(float start, float duration, float amplitude, float brightness, const Envelope& env) {
  size_t b = Index(start), e = Index(start + duration);
  float k = std::clamp(brightness, 0.01f, 1.0f), y = 0;
  for (size_t i = b; i < e; ++i) {
    float t = static_cast<float>(i - b) / static_cast<float>(rate_);
    // At k = 1 the noise passes unfiltered; a smaller k follows it more slowly, which dulls and
    // quietens it.
    y += k * (random_.Range(-1.0f, 1.0f) - y);
    buffer_[i] += y * amplitude * env.At(t, duration);
  }
  return *this;
}

std::shared_ptr<AudioClip> ClipSynth::Build(std::string name, float peak) {
  float m = 0;
  for (float v : buffer_) m = std::max(m, std::fabs(v));
  // A silent buffer is left alone, avoiding a division by zero.
  if (m > 1e-6f) {
    for (float& v : buffer_) v *= peak / m;
  }
  return AudioClip::Create(std::move(name), std::move(buffer_), rate_);
}

}  // namespace engine
