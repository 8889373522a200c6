/*
 * Checks how coroutine sequences start, wait, stop and give back their memory. A sequence is
 * started on a component, runs at once to its first co_await and goes on as Step advances the
 * frames. The bodies report through pointers to locals of the test, so those must stay alive while
 * frames are being stepped. RunningCount tells whether a sequence has really ended or is only
 * waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SequenceFramePool.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

// Each round notes the frame before waiting, so the last wait has no note after it: with n = 3 it
// notes 0, 1 and 2 and ends on frame 3.
Sequence CountFrames(std::vector<int64_t>* frames, int n) {
  for (int i = 0; i < n; ++i) {
    frames->push_back(Time::frameCount());
    co_await NextFrame{};
  }
}

Sequence Child(std::vector<int>* log) {
  log->push_back(1);
  co_await Frames{2};
  log->push_back(2);
}

Sequence Parent(std::vector<int>* log) {
  log->push_back(0);
  // The child runs inside this wait, and the parent goes on in the very frame in which the child
  // ends, so 2 and 3 are logged by the same Step.
  co_await Child(log);
  log->push_back(3);
}

class SequenceTest : public EngineTest {
 protected:
  // Made on first use, because objects can be created only once the fixture has set up the engine.
  Host* host() {
    if (!host_) host_ = GameObject::Create("host")->AddComponent<Host>();
    return host_;
  }
  Host* host_ = nullptr;
};

TEST_F(SequenceTest, RunsAtOnceUntilTheFirstWait) {
  std::vector<int64_t> frames;
  host()->StartSequence(CountFrames(&frames, 3));
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  Step(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(engine().sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, AwaitingASequenceRunsItToItsEnd) {
  std::vector<int> log;
  host()->StartSequence(Parent(&log));
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  Step(1);
  EXPECT_EQ(log, (std::vector<int>{0, 1}));
  Step(1);
  EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SequenceTest, SecondsFollowTheTimeScaleAndRealtimeDoesNot) {
  int scaled = 0, real = 0;
  // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
  // frame, while captures live in the lambda object, a temporary that is gone after this
  // statement.
  host()->StartSequence([](int* out) -> Sequence {
    co_await Seconds{0.5};
    ++*out;
  }(&scaled));
  host()->StartSequence([](int* out) -> Sequence {
    co_await SecondsRealtime{0.5};
    ++*out;
  }(&real));
  Time::SetTimeScale(0.0f);
  // 15 frames of 1/30 s are 0.5 s of real time, while the scaled clock stands still at scale 0.
  Step(15);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1.0f);
  Step(15);
  EXPECT_EQ(scaled, 1);
}

TEST_F(SequenceTest, UntilChecksFromTheNextFrame) {
  bool flag = true;
  int resumed = 0;
  host()->StartSequence([](bool* f, int* r) -> Sequence {
    co_await Until{[f] { return *f; }};
    ++*r;
  }(&flag, &resumed));
  EXPECT_EQ(resumed, 0);
  Step();
  EXPECT_EQ(resumed, 1);
}

TEST_F(SequenceTest, StopsWithTheComponentAndOnDeactivation) {
  std::vector<int64_t> a, b;
  host()->StartSequence(CountFrames(&a, 100));
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Host>()->StartSequence(CountFrames(&b, 100));
  Step(2);
  host()->gameObject().SetActive(false);
  Object::Destroy(other);
  Step(3);
  // One note at the start and one for each of two frames make 3. The other object still runs in
  // the frame that destroys it, which makes 4.
  EXPECT_EQ(a.size(), 3u) << "deactivation stops at once";
  EXPECT_EQ(b.size(), 4u) << "destruction waits for the end of the frame";
  EXPECT_EQ(engine().sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWait) {
  int after = 0;
  struct Self : Behaviour {
    SequenceHandle handle;
  };
  auto* self = GameObject::Create("s")->AddComponent<Self>();
  self->handle = self->StartSequence([](Ref<Self> me, int* out) -> Sequence {
    // This wait lets StartSequence return and the handle be stored before the body reads it.
    co_await NextFrame{};
    me->StopSequence(me->handle);
    ++*out;  // runs on to the next wait, like any other code after a stop
    co_await NextFrame{};
    ++*out;
  }(self, &after));
  Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(engine().sequences().RunningCount(), 0u);
}

TEST_F(SequenceTest, AHandleKeptAfterItsSequenceEndedStopsNothingLater) {
  std::vector<int64_t> ended, fresh;
  SequenceHandle old = host()->StartSequence(CountFrames(&ended, 1));
  Step(2);
  ASSERT_EQ(engine().sequences().RunningCount(), 0u);
  host()->StartSequence(CountFrames(&fresh, 100));  // takes the ended one's slot
  host()->StopSequence(old);
  Step(3);
  // One note at the start and three from the steps; had the old handle matched the reused slot,
  // there would be just one.
  EXPECT_EQ(fresh.size(), 4u) << "the stale handle reached the new sequence";
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectStartsNothing) {
  LogCapture errors(LogLevel::Error);
  host()->gameObject().SetActive(false);
  std::vector<int64_t> frames;
  // The handle reads as false and no frame is noted, so calling a sequence function does not run
  // its body; starting it does.
  EXPECT_FALSE(host()->StartSequence(CountFrames(&frames, 1)));
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(SequenceTest, ExceptionsAreLoggedNotThrown) {
  LogCapture errors(LogLevel::Error);
  host()->StartSequence([]() -> Sequence {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }());
  Step(2);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("boom"), std::string::npos);
}

}  // namespace

TEST_F(SequenceTest, FinishedFramesAreReusedByTheNextSequences) {
  std::vector<int> log;
  // The first round may take blocks from the heap; later rounds of the same
  // sequences must reuse them.
  for (int i = 0; i < 4; ++i) host()->StartSequence(Parent(&log));
  Step(3);
  ASSERT_EQ(engine().sequences().RunningCount(), 0u);
  const size_t made = SequenceFramePool::BlocksMade();
  const size_t free = SequenceFramePool::BlocksFree();
  EXPECT_GE(free, 8u) << "four parents and four children went back to the pool";
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 4; ++i) host()->StartSequence(Parent(&log));
    // Every parent ends within two frames, so all blocks are back before the next round starts.
    // Overlapping rounds would need more blocks and raise the count.
    Step(3);
  }
  EXPECT_EQ(SequenceFramePool::BlocksMade(), made);
  EXPECT_EQ(SequenceFramePool::BlocksFree(), free);
  // Six rounds of four parents, each logging four numbers with its child, make 96.
  EXPECT_EQ(log.size(), 6u * 4u * 4u) << "every reused frame ran its sequence in full";
}
