/*
 * Runs a sound's play state on frame time and mirrors it into mixer voices when a mixer exists. A
 * source holds either one voice or a list of overlapping layers, and Play picks between them from
 * maxVoices and loop. Update advances the clock, retires finished plays and forwards loudness
 * changes, while Stop clears both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::Play() {
  if (Layered()) {
    PlayLayer();
    return;
  }
  // Stopping comes before the clip check, so Play with no clip still silences the previous sound.
  Stop();
  if (!clip) return;
  playing_ = true;
  time_ = 0;
  if (AudioMixer* m = AudioMixer::Current()) voice_ = m->StartVoice(clip, Gain(), loop, 0);
  sentGain_ = Gain();
}

void AudioSource::PlayLayer() {
  if (!clip) return;
  AudioMixer* m = AudioMixer::Current();
  if (static_cast<int>(layers_.size()) >= maxVoices) {
    if (m) m->StopVoice(layers_.front().voice);
    layers_.erase(layers_.begin());
  }
  const float pitch = 1.0f + pitchRandom_.Range(-pitchJitter, pitchJitter);
  const int voice = m ? m->StartVoice(clip, Gain(), false, 0, pitch) : 0;
  // Pitch shortens the play: a 1 second clip at pitch 1.25 lasts 0.8 seconds. Without a mixer the
  // voice is 0, yet the layer still counts down.
  layers_.push_back({voice, clip->length() / pitch});
  playing_ = true;
  time_ = 0;
  sentGain_ = Gain();
}

void AudioSource::UpdateLayers(float dt) {
  for (Layer& l : layers_) l.left -= dt;
  std::erase_if(layers_, [](const Layer& l) { return l.left <= 0; });
  playing_ = !layers_.empty();
  if (!playing_) time_ = 0;
  else time_ += dt;
  if (Gain() == sentGain_) return;
  if (AudioMixer* m = AudioMixer::Current()) {
    for (const Layer& l : layers_) m->SetVoiceGain(l.voice, Gain());
  }
  sentGain_ = Gain();
}

void AudioSource::Stop() {
  AudioMixer* mixer = AudioMixer::Current();
  if (mixer) {
    for (const Layer& l : layers_) mixer->StopVoice(l.voice);
  }
  layers_.clear();
  if (voice_ != 0) {
    if (mixer) mixer->StopVoice(voice_);
  }
  voice_ = 0;
  playing_ = false;
  time_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || mute) return;
  // The voice id is dropped, so Stop and later volume changes don't reach this sound.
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
  if (!layers_.empty()) {
    UpdateLayers(Time::unscaledDeltaTime());
    return;
  }
  time_ += Time::unscaledDeltaTime();
  float len = clip->length();
  if (time_ >= len) {
    if (loop && len > 0) {
      // Keeps the overshoot: 2.1 seconds into a 2 second loop becomes 0.1. A zero-length clip
      // stops instead, as fmod by zero gives NaN.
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
