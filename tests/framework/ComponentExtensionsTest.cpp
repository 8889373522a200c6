/*
 * Checks the helpers that run callbacks later or repeatedly on behalf of a component. They start
 * sequences in the engine, tied to the host, and return false when nothing was started. Step moves
 * time in frames of a thirtieth of a second, so the expected frame numbers follow from the delays:
 * half a second is 15 frames. RunningCount is used to show that no sequence is left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "framework/core/ComponentExtensions.h"
#include "support/EngineFixture.h"

using namespace engine;
using Orvane::ComponentExtensions;

namespace {

// Adds nothing of its own: the helpers just need a component to attach their work to.
class Host : public Behaviour {};

class ComponentExtensionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(ComponentExtensionsTest, DelayedActionsWithNullZeroAndNegative) {
  int ran = 0;
  auto action = [&] { ++ran; };
  // False here means that nothing was scheduled, not that the action was skipped: with a delay of
  // zero or less it has already run when the call returns.
  EXPECT_FALSE(ComponentExtensions::DoAfterSeconds(*host, 0, action));
  EXPECT_EQ(ran, 1) << "zero seconds runs at once";
  EXPECT_FALSE(ComponentExtensions::DoAfterFrames(*host, -3, action));
  EXPECT_EQ(ran, 2);
  // A null and an empty function are both ignored without scheduling anything, even with a valid
  // delay.
  EXPECT_FALSE(ComponentExtensions::DoAfterSeconds(*host, 1, nullptr));
  EXPECT_FALSE(ComponentExtensions::DoAfterSeconds(*host, 1, ComponentExtensions::Action{}));
  EXPECT_FALSE(ComponentExtensions::DoOnNextFrame(*host, nullptr));
  EXPECT_EQ(engine().sequences().RunningCount(), 0u);

  EXPECT_TRUE(ComponentExtensions::DoAfterSeconds(*host, 1, action));
  // One second is 30 frames, so after 29 the action is still pending and the next frame runs it.
  Step(29);
  EXPECT_EQ(ran, 2);
  Step(1);
  EXPECT_EQ(ran, 3);
}

TEST_F(ComponentExtensionsTest, DoRepeatedlyCountsAndStops) {
  struct Case {
    bool immediate;
    std::vector<std::pair<int, int>> expected;  // (frame, count)
  };
  // An immediate start makes the first call in frame 0, so three calls end at frame 30. Otherwise
  // the first waits a full interval and the last falls on frame 45. The callback's number starts
  // at 1 in both cases.
  const Case cases[] = {{true, {{0, 1}, {15, 2}, {30, 3}}}, {false, {{15, 1}, {30, 2}, {45, 3}}}};
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> calls;
    int64_t start = Time::frameCount();
    ComponentExtensions::DoRepeatedly(*host, 0.5f, c.immediate, 3, [&](int n) {
      calls.emplace_back(static_cast<int>(Time::frameCount() - start), n);
    });
    Step(60);
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(engine().sequences().RunningCount(), 0u);
  }
  // Zero repeats and a zero interval are both refused, the latter also in the short form without a
  // repeat limit.
  EXPECT_FALSE(ComponentExtensions::DoRepeatedly(*host, 0.5f, true, 0, [](int) {}));
  EXPECT_FALSE(ComponentExtensions::DoRepeatedly(*host, 0.0f, [](int) {}));
}

TEST_F(ComponentExtensionsTest, DoOnEveryUpdateWithSecondsEndsWithFinish) {
  std::vector<float> values;
  int finished = 0;
  int64_t finishFrame = -1, start = Time::frameCount();
  ComponentExtensions::DoOnEveryUpdate(
      *host, 2.0f, [&](float e) { values.push_back(e); },
      [&] {
        ++finished;
        finishFrame = Time::frameCount() - start;
      });
  Step(90);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.front(), 0.0f);
  for (float v : values) EXPECT_LE(v, 2.0f);
  // Two seconds are 60 frames, and the call made at once with 0 adds one more value. Finish then
  // takes frame 61 in place of a further update.
  EXPECT_EQ(values.size(), 61u) << "every frame up to and including 2 s";
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishFrame, 61) << "the first frame past 2 s";
}

TEST_F(ComponentExtensionsTest, DoOnEveryUpdateNonPositiveRunsFinishAtOnce) {
  int finished = 0;
  EXPECT_FALSE(ComponentExtensions::DoOnEveryUpdate(*host, 0.0f, [](float) {}, [&] { ++finished; }));
  EXPECT_EQ(finished, 1);
}

TEST_F(ComponentExtensionsTest, EndOfFrameAndFixedStepForms) {
  std::vector<std::string> order;
  // Registered in the opposite order to the one expected, so the result shows the engine's frame
  // order: the fixed step first, the end of frame last.
  ComponentExtensions::DoOnEveryEndOfFrame(*host, [&](float) { order.push_back("eof"); });
  ComponentExtensions::DoOnEveryFixedUpdate(*host, [&](float) { order.push_back("fixed"); });
  EXPECT_TRUE(order.empty()) << "neither calls before its first beat";
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "eof"}));
}

TEST_F(ComponentExtensionsTest, CyclesRepeatWithFinish) {
  std::vector<int> finishes;
  int lastCycle = -1;
  ComponentExtensions::DoRepeatedlyOnUpdateInSeconds(
      *host, 1.0f, [&](int cycle, float) { lastCycle = cycle; }, [&](int c) { finishes.push_back(c); });
  // 95 frames are a little over three seconds: three cycles have finished and the fourth is
  // running. Updates number the cycles from 0, so the fourth reports 3, while finish receives the
  // count completed so far.
  Step(95);
  EXPECT_EQ(finishes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(lastCycle, 3);
}

TEST_F(ComponentExtensionsTest, DestroyingTheHostCancelsPendingWork) {
  int ran = 0;
  ComponentExtensions::DoAfterSeconds(*host, 0.5f, [&] { ++ran; });
  ComponentExtensions::DoAfterSecondsRealtime(*host, 0.5f, [&] { ++ran; });
  // Only the component is destroyed, not its game object, and that is enough to cancel both the
  // scaled and the realtime delay.
  Object::Destroy(host);
  Step(30);
  EXPECT_EQ(ran, 0);
}

}  // namespace
