#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  playing_ = true;
  time_ = 0;
  if (AudioMixer* m = AudioMixer::Current()) voice_ = m->StartVoice(clip, Gain(), loop, 0);
  sentGain_ = Gain();
}

void AudioSource::Stop() {
  if (voice_ != 0) {
    if (AudioMixer* m = AudioMixer::Current()) m->StopVoice(voice_);
  }
  voice_ = 0;
  playing_ = false;
  time_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || mute) return;
  if (AudioMixer* m = AudioMixer::Current()) m->StartVoice(oneShot, volume * volumeScale, false, 0);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::Update() {
  if (!playing_ || !clip) return;
  // A held mixer holds this clip's clock too, so a paused sound resumes
  // where it stopped instead of ending unheard.
  if (AudioMixer* m = AudioMixer::Current(); m && m->paused()) return;
  // Sound plays in real time; slowing the game does not slow the sound.
  time_ += Time::unscaledDeltaTime();
  float len = clip->length();
  if (time_ >= len) {
    if (loop && len > 0) {
      time_ = std::fmod(time_, len);
    } else {
      Stop();
      return;
    }
  }
  if (Gain() != sentGain_) {
    if (AudioMixer* m = AudioMixer::Current()) m->SetVoiceGain(voice_, Gain());
    sentGain_ = Gain();
  }
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
