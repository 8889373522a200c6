#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioMixer::AudioMixer(bool openDevice) {
  if (!openDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio: ") + SDL_GetError());
    return;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kDefaultRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Info(std::string("No audio device: ") + SDL_GetError());
    return;
  }
  deviceRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer* AudioMixer::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<AudioMixer>() : nullptr;
}

int AudioMixer::StartVoice(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float startSeconds) {
  std::lock_guard lock(mutex_);
  int id = nextId_++;
  if (!clip || !device_) return id;  // nothing to hear, but the id is valid
  double pos = static_cast<double>(startSeconds) * clip->frequency();
  voices_.push_back({id, std::move(clip), pos, gain, loop});
  return id;
}

void AudioMixer::StopVoice(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetVoiceGain(int id, float gain) {
  std::lock_guard lock(mutex_);
  if (paused_) return;  // the block stays silent and no voice moves on
  for (Voice& v : voices_) {
    if (v.id == id) v.gain = gain;
  }
}

int AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioMixer::SetMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void AudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));
  static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::Mix(float* out, int frames) {
  // Runs on the audio thread; the lock is held only while mixing one block.
  std::lock_guard lock(mutex_);
  if (paused_) return;  // the block stays silent and no voice moves on
  for (Voice& v : voices_) {
    const auto& data = v.clip->data();
    if (data.empty()) continue;
    double step = static_cast<double>(v.clip->frequency()) / deviceRate_;
    float g = v.gain * master_;
    for (int i = 0; i < frames; ++i) {
      if (v.position >= static_cast<double>(data.size())) {
        if (!v.loop) break;
        v.position -= static_cast<double>(data.size());
      }
      float s = data[static_cast<size_t>(v.position)] * g;
      out[2 * i] += s;
      out[2 * i + 1] += s;
      v.position += step;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->data().size()); });
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
