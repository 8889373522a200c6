/*
 * Holds a sound's name, samples and rate, which no method changes after construction; the
 * accessors hand out references that stay valid only while the clip lives.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: mono float samples in [-1, 1] at a sample rate.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int sampleRate = kDefaultRate);

  static constexpr int kDefaultRate = 44100;

  const std::string& name() const { return name_; }
  int frequency() const { return rate_; }
  // One channel, so samples equal frames: 22050 of them at 44100 Hz last 0.5 seconds.
  int samples() const { return static_cast<int>(data_.size()); }
  /// Seconds.
  float length() const { return static_cast<float>(data_.size()) / static_cast<float>(rate_); }
  const std::vector<float>& data() const { return data_; }

 private:
  std::string name_;
  std::vector<float> data_;
  int rate_;
};

}  // namespace engine
