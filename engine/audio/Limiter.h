#pragma once

namespace engine {

/// Keeps a mix under full scale. Where the sum of the voices would pass the
/// ceiling the gain drops at once, on that very sample, so no sample ever
/// clips; it then recovers smoothly, so a loud moment ducks the mix for a
/// breath instead of crackling.
class Limiter {
 public:
  /// The loudest sample let through by default: 1 dB under full scale.
  static constexpr float DefaultCeiling = 0.89f;

  explicit Limiter(float ceiling = DefaultCeiling, float releaseSeconds = 0.25f, int sampleRate = 44100);

  /// Limits interleaved stereo frames in place.
  void Process(float* interleaved, int frames);
  /// Back to full gain (a new recording starts from the same state every time).
  void Reset() { gain_ = 1.0f; }
  float ceiling() const { return ceiling_; }
  /// The gain applied to the last frame.
  float gain() const { return gain_; }

 private:
  float ceiling_;
  float release_;
  float gain_ = 1.0f;
};

}  // namespace engine
