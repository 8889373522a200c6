/*
 * Checks sound playback, the built-in sounds and the recording of the mix, without opening an
 * audio device. Step moves the engine in frames of 1/30 s, and playback time and recordings are
 * both measured against that clock. Recording tests write a WAV file to a temporary folder, read
 * it back with ReadWav and measure stretches of it with Peak. The queue of clips still to be made
 * is reached by static calls and shared between tests, so those that depend on its contents empty
 * it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/SoundKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

// Adds a mixer without a device to the engine and a source holding a half-second 440 Hz beep. The
// engine owns the mixer; the pointer kept here is only for access.
class AudioTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mixer = &engine().AddModule(std::make_unique<AudioMixer>(false));
    source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = ClipSynth(0.5f).Tone(440, 0, 0.5f, 1).Build("Beep");
  }
  AudioMixer* mixer = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayRunsTheClipToItsEndOnTheNullDevice) {
  EXPECT_FALSE(mixer->hasDevice());
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Step(6);  // 0.2 s
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  // Sixteen frames make 0.53 s, past the 0.5 s clip. Reaching the end also puts the time back to
  // 0.
  Step(10);  // past 0.5 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, ALoopKeepsPlayingUntilStopped) {
  source->loop = true;
  source->Play();
  // One second is twice the clip's length, so the time must have wrapped to stay below 0.5.
  Step(30);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.5f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndMuteStillRunsTheClock) {
  source->mute = true;
  source->Play();
  Step(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_GT(source->time(), 0.0f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST(SoundKitTest, EveryNamedSoundIsMadeAndAudible) {
  for (const std::string& name : SoundKit::names()) {
    SCOPED_TRACE(name);
    auto clip = SoundKit::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.1f);
    // Read before data(), because asking for the samples is what makes a clip. The two sizes could
    // not disagree if this were read afterwards.
    const size_t promised = static_cast<size_t>(clip->samples());
    float peak = 0;
    for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
    EXPECT_EQ(clip->data().size(), promised) << "the length known before the clip is made";
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    // Compares the pointers: the second request has to return the very same clip.
    EXPECT_EQ(SoundKit::Get(name), clip) << "made once";
  }
  EXPECT_EQ(SoundKit::Get("Kazoo"), nullptr);
}

TEST(SoundKitTest, AClipMadeLaterWaitsUntilAskedOrItsTurn) {
  // Clips left waiting by earlier tests would otherwise be taken by the MakeOnePending calls below
  // in place of these two.
  while (AudioClip::MakeOnePending()) {
  }
  int made = 0;
  // Three samples at 100 a second give a length of 0.03 s, known without running the function.
  auto first = AudioClip::Later("First", 3, 100, [&made] { ++made; return std::vector<float>{0.1f, 0.2f, 0.3f}; });
  auto second = AudioClip::Later("Second", 2, 100, [&made] { ++made; return std::vector<float>{0.5f, 0.5f}; });
  EXPECT_FALSE(first->made());
  EXPECT_FLOAT_EQ(first->length(), 0.03f);
  EXPECT_EQ(made, 0);
  // The second clip jumps the queue here, which leaves the first for MakeOnePending and nothing
  // after that.
  EXPECT_EQ(second->data().size(), 2u) << "asked for, it is made at once";
  EXPECT_TRUE(AudioClip::MakeOnePending());
  EXPECT_TRUE(first->made());
  EXPECT_FLOAT_EQ(first->data()[2], 0.3f);
  EXPECT_FALSE(AudioClip::MakeOnePending()) << "the second was made already";
  EXPECT_EQ(made, 2);
}

TEST(SoundKitTest, EnvelopeRisesHoldsAndFades) {
  // Rises for 0.1 s, drops to 0.5 over the next 0.1 s, holds, and fades over the last 0.2 s of the
  // sound. At 0.15 it is halfway from 1 to 0.5, so 0.75; at 0.9 it is halfway through the fade, so
  // 0.25.
  Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, expected;
  } cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0.0f}, {1.1f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(env.At(c.t, 1.0f), c.expected, 1e-4f) << "t = " << c.t;
}

namespace {

// A WAV written by the mixer, read back: its header fields and samples.
struct Wav {
  uint16_t channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Expects the plain 44-byte header with the samples right behind it. A file that is too short or
// has other tags gives a Wav with all fields zero and no samples.
Wav ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav w;
  if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 8) != "WAVEfmt ") return w;
  // WAV numbers are stored low byte first. The cast to an unsigned byte comes first because char
  // may be signed: the bytes 44 AC in hex must give 44100, and a negative AC would spoil the upper
  // bits.
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16); };
  w.channels = u16(22);
  w.rate = u32(24);
  w.bits = u16(34);
  uint32_t bytes = u32(40);
  EXPECT_EQ(bytes + 44, b.size()) << "the data size in the header matches the file";
  for (size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<int16_t>(u16(at)));
  return w;
}

// Positions count single values, so a stereo frame takes two. The end is cut to the number of
// samples and an empty range gives 0. Widening to int leaves room for the absolute value of
// -32768.
int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

}  // namespace

TEST_F(AudioTest, RecordingWritesTheMixInStepWithTheFrameClock) {
  TempDir dir;
  ASSERT_TRUE(mixer->StartRecording(dir / "mix.wav"));
  Step(3);  // 0.1 s of silence
  source->Play();
  Step(27);  // the 0.5 s beep inside 0.9 s more
  ASSERT_TRUE(mixer->StopRecording());
  Wav w = ReadWav(dir / "mix.wav");
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.rate, 44100u);
  ASSERT_EQ(w.samples.size(), 2u * 44100u) << "one second of stereo frames";
  // Two channels make 88200 values a second, so shares of this number are moments in the
  // recording.
  const size_t second = 2 * 44100;
  // The beep starts at 0.1 s, or value 8820. The check stops one engine frame earlier, 1470 stereo
  // frames, and so covers values up to 5880.
  EXPECT_EQ(Peak(w.samples, 0, second / 10 - 2 * 1470), 0) << "silence before the beep";
  // The beep lasts from 0.1 s to 0.6 s. This looks from 0.2 s to 0.5 s and the next check from 0.7
  // s on, which keeps both clear of its edges.
  EXPECT_GT(Peak(w.samples, second / 5, second / 2), 20000) << "the beep is loud";
  EXPECT_EQ(Peak(w.samples, second * 7 / 10, second), 0) << "silence after it";
  // 22050 is an even position and so the left channel, with the right one next to it.
  EXPECT_EQ(w.samples[second / 4], w.samples[second / 4 + 1]) << "both channels carry the mix";
  ASSERT_EQ(mixer->playLog().size(), 1u);
  EXPECT_EQ(mixer->playLog()[0].name, "Beep");
  EXPECT_EQ(mixer->playLog()[0].frame, 4410) << "started after 0.1 s";
  EXPECT_EQ(mixer->playCount("Beep"), 1);
}

TEST_F(AudioTest, MutedAndPausedSoundsRecordSilenceButStillCount) {
  TempDir dir;
  ASSERT_TRUE(mixer->StartRecording(dir / "quiet.wav"));
  source->mute = true;
  source->Play();
  Step(6);
  source->mute = false;
  mixer->SetPaused(true);
  Step(6);  // unmuted, but the app is in the background
  EXPECT_TRUE(mixer->paused());
  ASSERT_TRUE(mixer->StopRecording());
  Wav w = ReadWav(dir / "quiet.wav");
  // Six muted and six paused frames are 12/30 s, which makes 35280 values.
  EXPECT_EQ(w.samples.size(), 2u * 44100u * 12u / 30u) << "paused time is kept as silence";
  EXPECT_EQ(Peak(w.samples, 0, w.samples.size()), 0);
  EXPECT_EQ(mixer->playCount("Beep"), 1);
  mixer->SetPaused(false);
  ASSERT_TRUE(mixer->StartRecording(dir / "resumed.wav"));
  Step(3);
  ASSERT_TRUE(mixer->StopRecording());
  // The beep was held at 0.2 s and reaches only 0.3 s here, so it is still playing. The silence is
  // therefore not due to the clip having ended.
  EXPECT_EQ(Peak(ReadWav(dir / "resumed.wav").samples, 0, 100000), 0)
      << "a voice started before this recording is not in it";
}

TEST_F(AudioTest, ARecordingThatCannotBeWrittenSaysSo) {
  EXPECT_FALSE(mixer->StartRecording("/no/such/folder/mix.wav"));
  EXPECT_FALSE(mixer->isRecording());
  EXPECT_TRUE(mixer->StopRecording()) << "nothing to finish";
}

TEST(SoundKitTest, EverySoundIsEnvelopedAndUnlikeTheOthers) {
  struct Shape {
    std::string name;
    float length, crossingsPerSecond;
  };
  std::vector<Shape> shapes;
  for (const std::string& name : SoundKit::names()) {
    SCOPED_TRACE(name);
    auto clip = SoundKit::Get(name);
    const auto& d = clip->data();
    float peak = 0;
    int crossings = 0;
    for (size_t i = 0; i < d.size(); ++i) {
      peak = std::max(peak, std::fabs(d[i]));
      // A pure tone changes sign twice a cycle, so 440 Hz counts about 880 a second. That makes
      // the rate a rough measure of pitch even for noisy sounds.
      if (i > 0 && (d[i - 1] < 0) != (d[i] < 0)) ++crossings;
    }
    const auto ms = static_cast<size_t>(clip->frequency() / 1000);
    float head = 0, tail = 0;
    for (size_t i = 0; i < ms; ++i) head = std::max(head, std::fabs(d[i]));
    // At 44100 Hz a millisecond is 44 samples, so this covers the last 220. The subtraction is
    // unsigned and needs a clip of at least that length.
    for (size_t i = d.size() - 5 * ms; i < d.size(); ++i) tail = std::max(tail, std::fabs(d[i]));
    EXPECT_LT(head, 0.4f * peak) << "a rise, not a click, at the start";
    EXPECT_LT(tail, 0.05f * peak) << "faded out at the end";
    shapes.push_back({name, clip->length(), static_cast<float>(crossings) / clip->length()});
  }
  // Two sounds alike in length and in pitch would be hard to tell apart.
  for (size_t i = 0; i < shapes.size(); ++i) {
    for (size_t j = i + 1; j < shapes.size(); ++j) {
      const Shape &a = shapes[i], &b = shapes[j];
      // Sounds may share a length or a pitch but not both: within 0.05 s and within a tenth of the
      // first one's crossing rate counts as alike.
      bool sameLength = std::fabs(a.length - b.length) < 0.05f;
      bool samePitch = std::fabs(a.crossingsPerSecond - b.crossingsPerSecond) < 0.1f * a.crossingsPerSecond;
      EXPECT_FALSE(sameLength && samePitch) << a.name << " and " << b.name;
    }
  }
}

TEST_F(AudioTest, AHeldMixerHoldsTheClipWhereItIs) {
  source->Play();
  Step(6);
  mixer->SetPaused(true);
  Step(30);  // a second in the background: the short clip must not end unheard
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  mixer->SetPaused(false);
  Step(3);
  EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
}

TEST_F(AudioTest, ALoudPileOfSoundsNeverReachesFullScale) {
  TempDir dir;
  std::vector<AudioSource*> loud;
  for (int i = 0; i < 8; ++i) {
    auto* s = GameObject::Create("Loud")->AddComponent<AudioSource>();
    // The pitches run from 220 to 430 Hz in steps of 30, so the waves drift against each other and
    // their peaks pile up at varying moments.
    s->clip = ClipSynth(0.5f).Tone(220.0f + 30.0f * static_cast<float>(i), 0, 0.5f, 1).Build("Loud", 1.0f);
    loud.push_back(s);
  }
  ASSERT_TRUE(mixer->StartRecording(dir / "loud.wav"));
  for (AudioSource* s : loud) s->Play();
  Step(20);
  ASSERT_TRUE(mixer->StopRecording());
  Wav w = ReadWav(dir / "loud.wav");
  const int peak = Peak(w.samples, 0, w.samples.size());
  // The ceiling is scaled to 16-bit values, and the extra 1 allows for rounding.
  EXPECT_LE(peak, static_cast<int>(Limiter::DefaultCeiling * 32767.0f) + 1) << "eight full-scale voices at once";
  EXPECT_GT(peak, 25000) << "limited, not silenced";
  int atFullScale = 0;
  for (int16_t s : w.samples) atFullScale += (s == 32767 || s == -32768) ? 1 : 0;
  EXPECT_EQ(atFullScale, 0);
}

TEST_F(AudioTest, OverlappingPlaysStayWithinTheirVoiceLimit) {
  source->maxVoices = 3;
  source->pitchJitter = 0.1f;
  TempDir dir;
  ASSERT_TRUE(mixer->StartRecording(dir / "layers.wav"));
  // Ten plays one frame apart take a third of a second, less than the clip's length, so without
  // the limit they would all sound together.
  for (int i = 0; i < 10; ++i) {
    source->Play();
    Step();
    EXPECT_LE(source->voices(), 3);
    EXPECT_LE(mixer->recordingVoices(), 3);
  }
  EXPECT_EQ(source->voices(), 3) << "ten quick plays: the newest three sound";
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->playCount("Beep"), 10) << "each play was heard";
  Step(30);
  EXPECT_EQ(source->voices(), 0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(mixer->recordingVoices(), 0);
  ASSERT_TRUE(mixer->StopRecording());
}

TEST_F(AudioTest, ARecordingListsEverySoundItStartedBesideIt) {
  TempDir dir;
  auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
  // The quotes in the name check that the cue list escapes them as JSON requires.
  other->clip = ClipSynth(0.1f).Tone(880, 0, 0.1f, 1).Build("Say \"hi\"");
  ASSERT_TRUE(mixer->StartRecording(dir / "cued.wav"));
  Step(3);
  // A cue's "frame" is the engine's own count, which need not be 0 here, while "sample" counts
  // from the start of the recording: three frames are 4410 samples.
  const int64_t frame = Time::frameCount();
  source->Play();
  Step(3);
  other->Play();
  ASSERT_TRUE(mixer->StopRecording());
  std::ifstream in(dir / "cued.wav.cues.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "{\"name\":\"Beep\",\"frame\":" + std::to_string(frame) + ",\"sample\":4410,\"seconds\":0.100}");
  // Searching backwards from position 0 can match only at the start, so this tests how the line
  // begins.
  EXPECT_EQ(lines[1].rfind(R"({"name":"Say \"hi\"","frame":)" + std::to_string(frame + 3), 0), 0u) << lines[1];
}

TEST_F(AudioTest, WithNoDeviceAClipIsMadeOnlyWhenARecordingPlaysIt) {
  // With nothing else waiting, this clip would be the next one made if the frames below made any.
  while (AudioClip::MakeOnePending()) {
  }
  auto waiting = AudioClip::Later("Waiting", 4410, 44100, [] { return ClipSynth(0.1f).Tone(440, 0, 0.1f, 1).Build("W")->data(); });
  Step(5);
  EXPECT_FALSE(waiting->made()) << "nothing could hear it";
  TempDir dir;
  ASSERT_TRUE(mixer->StartRecording(dir / "mix.wav"));
  source->clip = waiting;
  source->Play();
  // No frame runs between Play and this check, so the clip has to be made within the call.
  // Otherwise its first samples would be missing from the recording.
  EXPECT_TRUE(waiting->made()) << "a recording hears a play from its first sample";
  Step(6);
  ASSERT_TRUE(mixer->StopRecording());
  EXPECT_GT(Peak(ReadWav(dir / "mix.wav").samples, 0, 2 * 4410), 20000);
}
