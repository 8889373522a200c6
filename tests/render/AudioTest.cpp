#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/SoundKit.h"
#include "engine/core/GameObject.h"

using namespace engine;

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
  Step(10);  // past 0.5 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, ALoopKeepsPlayingUntilStopped) {
  source->loop = true;
  source->Play();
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
    float peak = 0;
    for (float s : clip->data()) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_EQ(SoundKit::Get(name), clip) << "made once";
  }
  EXPECT_EQ(SoundKit::Get("Kazoo"), nullptr);
}

TEST(SoundKitTest, EnvelopeRisesHoldsAndFades) {
  Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, expected;
  } cases[] = {{0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.15f, 0.75f}, {0.5f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0.0f}, {1.1f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(env.At(c.t, 1.0f), c.expected, 1e-4f) << "t = " << c.t;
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
