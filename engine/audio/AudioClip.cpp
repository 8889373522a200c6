/*
 * Builds clips by taking over the caller's name and sample buffer.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

// A rate below 1 becomes 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), data_(std::move(samples)), rate_(std::max(1, sampleRate)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
