/*
 * Holds a sound's samples, either given at once or made on first use. Later queues a weak
 * reference, so waiting does not keep a clip alive; MakeOnePending drains that queue through
 * data(), where once_ ensures the samples are made a single time whoever asks first.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

std::mutex pendingMutex;
std::deque<std::weak_ptr<const AudioClip>>& Pending() {
  static std::deque<std::weak_ptr<const AudioClip>> pending;
  return pending;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), count_(static_cast<int>(samples.size())), rate_(std::max(1, sampleRate)),
      data_(std::move(samples)), made_(true) {
  // Uses up the flag, so data() returns the given samples and never calls the empty make_.
  std::call_once(once_, [] {});
}

AudioClip::AudioClip(std::string name, int samples, int sampleRate, Maker make)
    : name_(std::move(name)), count_(std::max(0, samples)), rate_(std::max(1, sampleRate)), make_(std::move(make)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Later(std::string name, int samples, int sampleRate, Maker make) {
  auto clip = std::make_shared<AudioClip>(std::move(name), samples, sampleRate, std::move(make));
  std::lock_guard lock(pendingMutex);
  Pending().push_back(clip);
  return clip;
}

const std::vector<float>& AudioClip::data() const {
  std::call_once(once_, [this] {
    data_ = make_();
    make_ = nullptr;
    // Stored last with release order, so a thread that sees made() true also sees the finished
    // samples.
    made_.store(true, std::memory_order_release);
  });
  return data_;
}

bool AudioClip::MakeOnePending() {
  for (;;) {
    std::shared_ptr<const AudioClip> clip;
    {
      std::lock_guard lock(pendingMutex);
      if (Pending().empty()) return false;
      clip = Pending().front().lock();
      Pending().pop_front();
    }
    // Dropped or already made clips do not count as the one. The lock is released by now, so a
    // maker may itself call Later.
    if (!clip || clip->made()) continue;
    clip->data();
    return true;
  }
}

}  // namespace engine
