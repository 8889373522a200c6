#include "engine/audio/SoundKit.h"

#include <cmath>
#include <functional>
#include <map>

#include "engine/audio/ClipSynth.h"

namespace engine {
namespace {

using Maker = std::shared_ptr<AudioClip> (*)();

// A clip is handed out at once with its length; its samples are made when
// first heard or when the mixer has a frame to spare, so building a scene
// with every sound costs next to nothing.
std::shared_ptr<AudioClip> Cached(const std::string& name, float seconds, Maker make) {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  auto& slot = cache[name];
  if (!slot) {
    slot = AudioClip::Later(name, ClipSynth::SamplesFor(seconds, AudioClip::kDefaultRate), AudioClip::kDefaultRate,
                            [make] { return make()->data(); });
  }
  return slot;
}

// Beats of the two music loops, which last four bars of them.
constexpr float kTitleBeat = 60.0f / 112.0f;
constexpr float kPlayBeat = 60.0f / 144.0f;

// Attacks of a few milliseconds: percussive to the ear, but never the
// single-sample jump that a speaker plays as a click.
constexpr Envelope kPluck{0.004f, 0.08f, 0.3f, 0.1f};
// Fields run attack, decay, sustain, release. The 0.3 s release is longer than some sounds that
// use it, which then fade over their whole length.
constexpr Envelope kHit{0.004f, 0.05f, 0.4f, 0.3f};
// The slower 0.05 s attack swells in rather than striking.
constexpr Envelope kPad{0.05f, 0.1f, 0.8f, 0.2f};

// Notes of the major scale from C5, for the jingles.
constexpr float kC5 = 523.25f, kE5 = 659.25f, kG5 = 783.99f, kC6 = 1046.5f, kD5 = 587.33f, kA5 = 880.0f;

// Pitch of a note n semitones from A4.
float Note(int n) { return 440.0f * std::pow(2.0f, static_cast<float>(n) / 12.0f); }

// One chord of a loop: its root's semitone from A4 and its three tones.
struct Chord {
  int root;
  int tones[3];
};

// A music loop's notes all end inside it, so the loop's seam never clicks.
constexpr Envelope kSoftPluck{0.01f, 0.15f, 0.35f, 0.12f};
constexpr Envelope kBass{0.01f, 0.08f, 0.6f, 0.06f};
constexpr Envelope kKick{0.002f, 0.06f, 0.3f, 0.08f};

}  // namespace

const std::vector<std::string>& SoundKit::names() {
  static const std::vector<std::string> all{"CrowdMurmur", "Crash",   "Bomb",        "Coin",   "Roar",
                                            "Bite",        "Footsteps", "LevelUp",   "Fanfare", "Achievement",
                                            "RankUp",      "EggShake",  "EggOpen",   "MusicTitle", "MusicPlay",
                                            "Beep",        "Go",        "Tick",      "Click",   "Whistle",
                                            "FailSting"};
  return all;
}

std::shared_ptr<AudioClip> SoundKit::Get(const std::string& name) {
  static const std::map<std::string, std::shared_ptr<AudioClip> (*)()> makers{
      {"CrowdMurmur", &CrowdMurmur}, {"Crash", &Crash},       {"Bomb", &Bomb},           {"Coin", &Coin},
      {"Roar", &Roar},               {"Bite", &Bite},         {"Footsteps", &Footsteps}, {"LevelUp", &LevelUp},
      {"Fanfare", &Fanfare},         {"Achievement", &Achievement}, {"RankUp", &RankUp}, {"EggShake", &EggShake},
      {"EggOpen", &EggOpen},         {"MusicTitle", &MusicTitle},   {"MusicPlay", &MusicPlay}, {"Beep", &Beep},
      {"Go", &Go},                   {"Tick", &Tick},         {"Click", &Click},         {"Whistle", &Whistle},
      {"FailSting", &FailSting}};
  auto it = makers.find(name);
  return it == makers.end() ? nullptr : it->second();
}

std::shared_ptr<AudioClip> SoundKit::CrowdMurmur() {
  return Cached("CrowdMurmur", 4.0f, [] {
    // Many voices far away: dull noise with slow vowel-like swells.
    ClipSynth s(4.0f, AudioClip::kDefaultRate, 11);
    s.Noise(0, 4.0f, 0.5f, 0.05f, {0.3f, 0.1f, 1.0f, 0.3f});
    for (int i = 0; i < 10; ++i) {
      float t = 0.35f * static_cast<float>(i);
      s.Sweep(180.0f + 23.0f * static_cast<float>(i % 4), 150.0f + 17.0f * static_cast<float>(i % 3), t, 0.5f, 0.08f,
              Waveform::Triangle, kPad);
    }
    return s.Build("CrowdMurmur", 0.5f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Crash() {
  return Cached("Crash", 1.2f, [] {
    ClipSynth s(1.2f, AudioClip::kDefaultRate, 12);
    s.Noise(0, 1.2f, 1.0f, 0.5f, {0.004f, 0.2f, 0.3f, 0.8f});
    s.Sweep(120, 40, 0, 0.5f, 0.8f, Waveform::Sine, kHit);
    for (int i = 0; i < 6; ++i) s.Noise(0.1f + 0.13f * static_cast<float>(i), 0.08f, 0.5f, 0.9f, kPluck);
    return s.Build("Crash");
  });
}

std::shared_ptr<AudioClip> SoundKit::Bomb() {
  return Cached("Bomb", 1.5f, [] {
    ClipSynth s(1.5f, AudioClip::kDefaultRate, 13);
    s.Sweep(90, 25, 0, 1.2f, 1.0f, Waveform::Sine, {0.004f, 0.3f, 0.4f, 0.8f});
    s.Noise(0, 1.5f, 0.9f, 0.15f, {0.004f, 0.4f, 0.3f, 1.0f});
    return s.Build("Bomb");
  });
}

std::shared_ptr<AudioClip> SoundKit::Coin() {
  return Cached("Coin", 0.35f, [] {
    ClipSynth s(0.35f);
    s.Tone(1318.5f, 0, 0.07f, 0.6f, Waveform::Square, kPluck);
    s.Tone(1975.5f, 0.07f, 0.28f, 0.6f, Waveform::Square, kPluck);
    return s.Build("Coin", 0.6f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Roar() {
  return Cached("Roar", 1.4f, [] {
    ClipSynth s(1.4f, AudioClip::kDefaultRate, 14);
    s.Sweep(140, 85, 0, 1.4f, 0.7f, Waveform::Saw, {0.1f, 0.3f, 0.8f, 0.5f});
    s.Sweep(147, 90, 0, 1.4f, 0.5f, Waveform::Saw, {0.1f, 0.3f, 0.8f, 0.5f});
    s.Noise(0, 1.4f, 0.6f, 0.3f, {0.1f, 0.3f, 0.7f, 0.5f});
    return s.Build("Roar");
  });
}

std::shared_ptr<AudioClip> SoundKit::Bite() {
  return Cached("Bite", 0.25f, [] {
    ClipSynth s(0.25f, AudioClip::kDefaultRate, 15);
    s.Noise(0, 0.06f, 1.0f, 0.8f, kPluck);
    s.Sweep(300, 90, 0.02f, 0.2f, 0.7f, Waveform::Square, kHit);
    return s.Build("Bite", 0.8f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Footsteps() {
  return Cached("Footsteps", 1.0f, [] {
    // Two heavy steps a second; loops seamlessly.
    ClipSynth s(1.0f, AudioClip::kDefaultRate, 16);
    for (float t : {0.0f, 0.5f}) {
      s.Sweep(80, 40, t, 0.25f, 1.0f, Waveform::Sine, kHit);
      s.Noise(t, 0.12f, 0.4f, 0.2f, kPluck);
    }
    return s.Build("Footsteps", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::LevelUp() {
  return Cached("LevelUp", 0.7f, [] {
    ClipSynth s(0.7f);
    const float notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) s.Tone(notes[i], 0.1f * static_cast<float>(i), 0.3f, 0.5f, Waveform::Triangle, kPluck);
    s.Sweep(400, 1600, 0, 0.6f, 0.2f, Waveform::Sine, kPad);
    return s.Build("LevelUp", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Fanfare() {
  return Cached("Fanfare", 2.0f, [] {
    ClipSynth s(2.0f);
    const float notes[] = {kG5 / 2, kC5, kE5, kG5, kE5, kG5, kC6};
    const float times[] = {0.0f, 0.15f, 0.3f, 0.45f, 0.75f, 0.9f, 1.05f};
    for (int i = 0; i < 7; ++i) {
      float dur = i == 6 ? 0.9f : 0.22f;
      s.Tone(notes[i], times[i], dur, 0.5f, Waveform::Square, kPad);
      s.Tone(notes[i] * 2.0f, times[i], dur, 0.15f, Waveform::Sine, kPad);
    }
    return s.Build("Fanfare", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Achievement() {
  return Cached("Achievement", 1.0f, [] {
    ClipSynth s(1.0f);
    s.Tone(kA5, 0, 0.2f, 0.5f, Waveform::Triangle, kPluck);
    s.Tone(kD5 * 2, 0.15f, 0.7f, 0.5f, Waveform::Triangle, {0.005f, 0.1f, 0.6f, 0.4f});
    s.Tone(kA5 * 2, 0.15f, 0.7f, 0.2f, Waveform::Sine, {0.005f, 0.1f, 0.6f, 0.4f});
    return s.Build("Achievement", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::RankUp() {
  return Cached("RankUp", 1.3f, [] {
    ClipSynth s(1.3f);
    s.Sweep(300, 1200, 0, 0.5f, 0.3f, Waveform::Saw, kPad);
    const float chord[] = {kC5, kE5, kG5, kC6};
    for (float n : chord) s.Tone(n, 0.45f, 0.85f, 0.3f, Waveform::Triangle, {0.01f, 0.2f, 0.6f, 0.4f});
    return s.Build("RankUp", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::EggShake() {
  return Cached("EggShake", 0.6f, [] {
    ClipSynth s(0.6f, AudioClip::kDefaultRate, 17);
    for (int i = 0; i < 4; ++i) {
      s.Noise(0.15f * static_cast<float>(i), 0.06f, 0.8f, 0.6f, kPluck);
      s.Tone(600.0f + 80.0f * static_cast<float>(i % 2), 0.15f * static_cast<float>(i), 0.05f, 0.3f,
             Waveform::Sine, kPluck);
    }
    return s.Build("EggShake", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::EggOpen() {
  return Cached("EggOpen", 1.2f, [] {
    ClipSynth s(1.2f, AudioClip::kDefaultRate, 18);
    s.Noise(0, 0.15f, 1.0f, 0.9f, kPluck);
    s.Sweep(500, 2000, 0.1f, 0.4f, 0.3f, Waveform::Sine, kPad);
    const float sparkle[] = {kC6, kE5 * 2, kG5 * 2, kC6 * 2};
    for (int i = 0; i < 4; ++i) s.Tone(sparkle[i], 0.3f + 0.12f * static_cast<float>(i), 0.5f, 0.3f, Waveform::Triangle, kPluck);
    return s.Build("EggOpen", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::MusicTitle() {
  return Cached("MusicTitle", 16.0f * kTitleBeat, [] {
    // Calm and bright, 112 beats a minute: C, A minor, F, G, an arpeggio of
    // eighths over a soft bass, four bars that loop.
    const float beat = kTitleBeat;
    const Chord chords[] = {{-9, {0, 4, 7}}, {-12, {0, 3, 7}}, {-16, {0, 4, 7}}, {-14, {0, 4, 7}}};
    ClipSynth s(16.0f * beat, AudioClip::kDefaultRate, 21);
    for (int bar = 0; bar < 4; ++bar) {
      const Chord& c = chords[bar];
      const float t0 = 4.0f * beat * static_cast<float>(bar);
      s.Tone(Note(c.root - 12), t0, 1.9f * beat, 0.5f, Waveform::Triangle, kBass);
      s.Tone(Note(c.root - 12), t0 + 2.0f * beat, 1.9f * beat, 0.45f, Waveform::Triangle, kBass);
      const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
      for (int i = 0; i < 8; ++i) {
        const int tone = c.tones[pattern[i]] + (i >= 4 ? 12 : 0);
        s.Tone(Note(c.root + tone + 12), t0 + 0.5f * beat * static_cast<float>(i), 0.48f * beat, 0.22f,
               Waveform::Sine, kSoftPluck);
      }
    }
    return s.Build("MusicTitle", 0.6f);
  });
}

std::shared_ptr<AudioClip> SoundKit::MusicPlay() {
  return Cached("MusicPlay", 16.0f * kPlayBeat, [] {
    // Driving, 144 beats a minute in A minor: A minor, F, C, G over a kick
    // on every beat, a hat between, a pumping bass and a short lead stab.
    const float beat = kPlayBeat;
    const Chord chords[] = {{0, {0, 3, 7}}, {-4, {0, 4, 7}}, {3, {0, 4, 7}}, {-2, {0, 4, 7}}};
    ClipSynth s(16.0f * beat, AudioClip::kDefaultRate, 22);
    for (int bar = 0; bar < 4; ++bar) {
      const Chord& c = chords[bar];
      const float t0 = 4.0f * beat * static_cast<float>(bar);
      for (int b = 0; b < 4; ++b) {
        const float tb = t0 + beat * static_cast<float>(b);
        s.Sweep(150, 45, tb, 0.3f * beat, 0.9f, Waveform::Sine, kKick);
        s.Noise(tb + 0.5f * beat, 0.12f * beat, 0.12f, 0.9f, kPluck);
        for (int half = 0; half < 2; ++half) {
          s.Tone(Note(c.root - 24), tb + 0.5f * beat * static_cast<float>(half), 0.45f * beat, 0.35f,
                 Waveform::Square, kBass);
        }
      }
      // The stab: the chord's tones on the "and" of one and on three.
      for (float at : {0.5f, 2.0f}) {
        for (int tone : c.tones) {
          s.Tone(Note(c.root + tone), t0 + at * beat, 0.4f * beat, 0.12f, Waveform::Saw, kPluck);
        }
      }
      s.Tone(Note(c.root + c.tones[2]), t0 + 3.0f * beat, 0.9f * beat, 0.12f, Waveform::Triangle, kSoftPluck);
    }
    return s.Build("MusicPlay", 0.6f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Beep() {
  return Cached("Beep", 0.18f, [] {
    ClipSynth s(0.18f);
    s.Tone(kA5, 0, 0.18f, 0.6f, Waveform::Triangle, {0.003f, 0.05f, 0.6f, 0.06f});
    s.Tone(kA5 * 2, 0, 0.12f, 0.15f, Waveform::Sine, kPluck);
    return s.Build("Beep", 0.7f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Go() {
  return Cached("Go", 0.6f, [] {
    // The beep's octave with its fifth, held: the start, unmistakably.
    ClipSynth s(0.6f);
    for (float hz : {kA5 * 2, kA5 * 1.5f, kA5}) {
      s.Tone(hz, 0, 0.6f, 0.35f, Waveform::Triangle, {0.003f, 0.1f, 0.7f, 0.25f});
    }
    s.Sweep(700, 1760, 0, 0.15f, 0.2f, Waveform::Sine, kPluck);
    return s.Build("Go", 0.8f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Tick() {
  return Cached("Tick", 0.12f, [] {
    ClipSynth s(0.12f, AudioClip::kDefaultRate, 23);
    s.Tone(1500, 0, 0.08f, 0.6f, Waveform::Sine, kPluck);
    s.Noise(0, 0.02f, 0.3f, 0.9f, kPluck);
    return s.Build("Tick", 0.6f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Click() {
  return Cached("Click", 0.11f, [] {
    // Short and dry, but long enough to be a sound rather than a crackle.
    ClipSynth s(0.11f, AudioClip::kDefaultRate, 24);
    const Envelope tap{0.006f, 0.02f, 0.3f, 0.04f};
    s.Noise(0, 0.03f, 0.4f, 1.0f, tap);
    s.Sweep(2400, 1600, 0, 0.1f, 0.5f, Waveform::Sine, tap);
    return s.Build("Click", 0.5f);
  });
}

std::shared_ptr<AudioClip> SoundKit::Whistle() {
  return Cached("Whistle", 2.0f, [] {
    // Two seconds of fall: a whistle rising and swelling to the impact,
    // two voices a little apart so that it beats, over rushing air.
    ClipSynth s(2.0f, AudioClip::kDefaultRate, 25);
    const Envelope swell{1.6f, 0.1f, 1.0f, 0.15f};
    s.Sweep(500, 1700, 0, 2.0f, 0.5f, Waveform::Sine, swell);
    s.Sweep(507, 1725, 0, 2.0f, 0.35f, Waveform::Sine, swell);
    s.Noise(0, 2.0f, 0.25f, 0.4f, swell);
    return s.Build("Whistle", 0.6f);
  });
}

std::shared_ptr<AudioClip> SoundKit::FailSting() {
  return Cached("FailSting", 1.9f, [] {
    // Three falling steps and a sagging last note: the match is lost.
    ClipSynth s(1.9f, AudioClip::kDefaultRate, 26);
    const int steps[] = {-2, -3, -4};
    for (int i = 0; i < 3; ++i) {
      const float t = 0.3f * static_cast<float>(i);
      s.Tone(Note(steps[i] - 12), t, 0.28f, 0.45f, Waveform::Saw, kPad);
      s.Tone(Note(steps[i] - 24), t, 0.28f, 0.3f, Waveform::Triangle, kPad);
    }
    s.Sweep(Note(-17), Note(-19), 0.9f, 1.0f, 0.45f, Waveform::Saw, {0.02f, 0.2f, 0.8f, 0.5f});
    s.Sweep(Note(-29), Note(-31), 0.9f, 1.0f, 0.3f, Waveform::Triangle, {0.02f, 0.2f, 0.8f, 0.5f});
    return s.Build("FailSting", 0.7f);
  });
}

}  // namespace engine
