#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Clips a game plays (their counters' nodes are made at start) and voices heard at once.
constexpr int kCountedClips = 64;
constexpr size_t kVoices = 64;
}  // namespace

AudioMixer::AudioMixer(bool openDevice) : deviceWanted_(openDevice) {
  for (int i = 0; i < kCountedClips; ++i) counts_.emplace(std::to_string(i), 0);
  counts_.clear();
  voices_.reserve(kVoices);
}

void AudioMixer::OpenDevice() {
  // Opening a device can take a browser a fifth of a second: it waits until
  // the first frame is out (or a recording needs the device's rate). Voices
  // started before then are kept and sound once it is open.
  if (!deviceWanted_) return;
  deviceWanted_ = false;
  if (!TryOpenDevice()) {
    std::lock_guard lock(mutex_);
    voices_.clear();
  }
}

bool AudioMixer::TryOpenDevice() {
  SoundLibrary::Quiet();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio: ") + SDL_GetError());
    return false;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kDefaultRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  // The recording renders at the device's rate too, so one run sounds alike
  // through the speakers and in the file; a fixed rate keeps files comparable.
  const uint32_t device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Info(std::string("No audio device: ") + SDL_GetError());
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    device_ = device;
    deviceRate_ = have.freq;
    deviceLimiter_ = Limiter(Limiter::DefaultCeiling, 0.25f, deviceRate_);
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

AudioMixer::~AudioMixer() {
  // The file is finished first; closing the device then ends the callbacks before the mutex and
  // voices they use are destroyed.
  StopRecording();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioMixer* AudioMixer::Current() {
  return Engine::HasCurrent() ? Engine::Current().FindModule<AudioMixer>() : nullptr;
}

int AudioMixer::StartVoice(std::shared_ptr<const AudioClip> clip, float gain, bool loop, float startSeconds,
                           float pitch) {
  const int64_t gameFrame = Engine::HasCurrent() ? Engine::Current().time().frameCount : 0;
  pitch = std::clamp(pitch, 0.25f, 4.0f);
  std::lock_guard lock(mutex_);
  int id = nextId_++;
  if (!clip) return id;  // nothing to hear, but the id is valid
  counts_[clip->name()] += 1;
  double pos = static_cast<double>(startSeconds) * clip->frequency();
  if (isRecording()) {
    clip->data();  // a recording mixes on this thread and hears every play from its first sample
    log_.push_back({clip->name(), recorder_.frames(), gameFrame});
    recorded_.push_back({id, clip, pos, gain, loop, pitch});
  }
  if (device_ || deviceWanted_) voices_.push_back({id, std::move(clip), pos, gain, loop, pitch});
  return id;
}

void AudioMixer::StopVoice(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
  std::erase_if(recorded_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::SetVoiceGain(int id, float gain) {
  std::lock_guard lock(mutex_);
  for (auto* list : {&voices_, &recorded_}) {
    for (Voice& v : *list) {
      if (v.id == id) v.gain = gain;
    }
  }
}

int AudioMixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

int AudioMixer::recordingVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(recorded_.size());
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

int AudioMixer::playCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  // Looks up with find, as operator[] would add an entry for a name never played.
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

bool AudioMixer::StartRecording(const std::string& path) {
  StopRecording();
  OpenDevice();
  if (!recorder_.Open(path, deviceRate_)) {
    Log::Error("The sound mix cannot be written to " + path + ".");
    return false;
  }
  pendingFrames_ = 0;
  recordLimiter_ = Limiter(Limiter::DefaultCeiling, 0.25f, deviceRate_);
  log_.clear();
  return true;
}

bool AudioMixer::StopRecording() {
  if (!isRecording()) return true;
  std::string path = recorder_.path();
  bool ok = recorder_.Close();
  recorded_.clear();
  if (!ok) Log::Error("Writing the sound mix to " + path + " failed; the file is incomplete.");
  if (!WriteCues(path)) {
    Log::Error("The sound cues cannot be written to " + path + CueSuffix + ".");
    ok = false;
  }
  return ok;
}

namespace {
// Clip names are ours, but a cue file is read by other tools: quote them properly.
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += buf;
    } else {
      out += c;
    }
  }
  return out + '"';
}
}  // namespace

bool AudioMixer::WriteCues(const std::string& wavPath) const {
  std::ofstream out(wavPath + CueSuffix, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const PlayedSound& p : log_) {
    const double seconds = static_cast<double>(p.frame) / deviceRate_;
    char tail[96];
    std::snprintf(tail, sizeof tail, ",\"frame\":%lld,\"sample\":%lld,\"seconds\":%.3f}\n",
                  static_cast<long long>(p.gameFrame), static_cast<long long>(p.frame), seconds);
    out << "{\"name\":" << JsonString(p.name) << tail;
  }
  out.flush();
  return static_cast<bool>(out);
}

void AudioMixer::RenderRecording(double seconds) {
  if (!isRecording() || seconds <= 0) return;
  pendingFrames_ += seconds * deviceRate_;
  auto frames = static_cast<int>(std::floor(pendingFrames_));
  pendingFrames_ -= frames;
  if (frames <= 0) return;
  block_.assign(static_cast<size_t>(frames) * 2, 0.0f);
  {
    std::lock_guard lock(mutex_);
    // Paused, the block stays silent and no voice moves on.
    if (!paused_) MixVoices(recorded_, block_.data(), frames, deviceRate_, master_, recordLimiter_);
  }
  recorder_.Write(block_.data(), frames);
}

void AudioMixer::Draw() {
  if (isRecording() && Engine::HasCurrent()) RenderRecording(Engine::Current().time().unscaledDeltaTime);
  MakeClips();
}

void AudioMixer::MakeClips() {
  // The first frame goes out before any sound is made; after it, the clips
  // that are already asked to sound, then one more a frame.
  if (!drawnOnce_) {
    drawnOnce_ = true;
    return;
  }
  OpenDevice();
  // With no device nothing hears a clip ahead of its play; a recording makes each one as it starts.
  if (device_ == 0) return;
  std::vector<std::shared_ptr<const AudioClip>> asked;
  {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_) {
      if (!v.clip->made()) asked.push_back(v.clip);
    }
  }
  for (const auto& clip : asked) clip->data();
  if (asked.empty()) AudioClip::MakeOnePending();
}

void AudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
  std::memset(stream, 0, static_cast<size_t>(bytes));
  auto* mixer = static_cast<AudioMixer*>(self);
  std::lock_guard lock(mixer->mutex_);
  if (mixer->paused_) return;  // the block stays silent and no voice moves on
  MixVoices(mixer->voices_, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)),
            mixer->deviceRate_, mixer->master_, mixer->deviceLimiter_);
}

void AudioMixer::MixVoices(std::vector<Voice>& voices, float* out, int frames, int rate, float master,
                           Limiter& limiter) {
  for (Voice& v : voices) {
    // Not made yet: it starts once the main thread has made it.
    if (!v.clip->made()) continue;
    const auto& data = v.clip->data();
    if (data.empty()) continue;
    double step = static_cast<double>(v.clip->frequency()) / rate * v.pitch;
    float g = v.gain * master;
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
  std::erase_if(voices, [](const Voice& v) { 
    return !v.loop && v.clip->made() && v.position >= static_cast<double>(v.clip->data().size());
  });
  limiter.Process(out, frames);
}

}  // namespace engine
