/*
 * Sends the app to the background and back, and checks that match clock, game time, dinosaurs and
 * sound stop and resume together. In a running match the return alone is not enough:
 * BackgroundPause holds play until a tap. Outside a match play resumes at once, even if a scene
 * was loaded while away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "game/match/BackgroundPause.h"
#include "game/match/GameTimer.h"
#include "support/MatchFixture.h"

namespace {

class BackgroundPauseTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
  }
  std::vector<engine::Vector3> Positions() {
    std::vector<engine::Vector3> out;
    for (const auto& d : DinosaurManager::Instance()->Dinosaurs) out.push_back(d->transform().position());
    return out;
  }
  // Gives the largest distance that one dinosaur covered between two snapshots. The lists are
  // compared index by index, so b needs at least as many entries as a, in the same order.
  static float Moved(const std::vector<engine::Vector3>& a, const std::vector<engine::Vector3>& b) {
    float most = 0;
    for (size_t i = 0; i < a.size(); ++i) most = std::max(most, (a[i] - b[i]).magnitude());
    return most;
  }
  std::string Clock() { return game().gameTimer->timeText->text(); }
};

TEST_F(BackgroundPauseTest, TheBackgroundFreezesClockAndPositionsAndTheReturnResumes) {
  StartMatch();
  Step(75);  // the clock is past 01:00 and the bots are on their way
  const std::string clock = Clock();
  const float gameTime = engine::Time::time();
  const std::vector<engine::Vector3> before = Positions();

  engine::Application::ReportPause(true);
  Step(450);  // fifteen seconds away
  EXPECT_EQ(Clock(), clock);
  EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
  EXPECT_LT(Moved(before, Positions()), 1e-4f) << "nothing moves while the app is away";
  EXPECT_TRUE(engine::AudioMixer::Current()->paused());
  EXPECT_FALSE(game().IsFinished);

  engine::Application::ReportPause(false);
  auto* pause = engine::FindObjectOfType<BackgroundPause>();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->IsWaitingForTap());
  // Three more seconds at thirty steps each show that the hold does not run out by itself.
  Step(90);
  EXPECT_EQ(Clock(), clock) << "back in the middle of a match, play waits for a tap";
  EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
  ASSERT_TRUE(pause->resumePrompt);
  EXPECT_TRUE(pause->resumePrompt->activeSelf()) << "and says so";
  engine::InputModule::Current()->QueuePointerDown(0, {540, 960});
  // This step lets the queued press be handled; the checks after the release run without another
  // one.
  Step(1);
  engine::InputModule::Current()->QueuePointerUp(0, {540, 960});
  EXPECT_FALSE(pause->IsWaitingForTap());
  EXPECT_FALSE(pause->resumePrompt->activeSelf());
  EXPECT_FALSE(engine::AudioMixer::Current()->paused());
  Step(60);
  EXPECT_NE(Clock(), clock) << "the clock runs on from where it stopped";
  // Sixty steps of a thirtieth of a second make 2 s. The time spent away and waiting adds nothing.
  EXPECT_NEAR(engine::Time::time() - gameTime, 2.0f, 0.1f);
  EXPECT_GT(Moved(before, Positions()), 0.1f);
}

TEST_F(BackgroundPauseTest, AReloadWhileAwayStartsHeld) {
  engine::Application::ReportPause(true);
  LoadMain();  // the load sets the time scale back to 1
  Step(2);
  // The load put the scale at 1, so a zero here means that the hold was applied again.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  engine::Application::ReportPause(false);
  // No match was started, so no tap is needed.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
