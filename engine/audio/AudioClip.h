#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: mono float samples in [-1, 1] at a sample rate. A clip
/// can also be made later: its length is known at once, its samples are made
/// on the main thread when first asked for (or by MakeOnePending, which
/// spreads the making over frames so none of it delays the first).
class AudioClip {
 public:
  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);
  AudioClip(std::string name, int samples, int sampleRate, Maker make);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);
  /// A clip of a known number of samples, made by make on first use.
  static std::shared_ptr<AudioClip> Later(std::string name, int samples, int sampleRate, Maker make);
  /// Makes one waiting clip, the oldest first; false when none waits.
  static bool MakeOnePending();

  static constexpr int kDefaultRate = 44100;

  const std::string& name() const { return name_; }
  int frequency() const { return rate_; }
  int samples() const { return count_; }
  /// Seconds.
  float length() const { return static_cast<float>(count_) / static_cast<float>(rate_); }
  /// The samples, made now if they were not yet (on the main thread: the
  /// mixer's own thread only reads clips that are made()).
  const std::vector<float>& data() const;
  bool made() const { return made_.load(std::memory_order_acquire); }

 private:
  std::string name_;
  int count_;
  int rate_;
  mutable Maker make_;
  mutable std::vector<float> data_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
};

}  // namespace engine
