/*
 * Checks the container that takes actions from any thread and runs them on the main thread during
 * a frame. Tests queue actions, step the engine and look at the order or number of calls. The last
 * one lets several threads queue while frames are running.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/core/MainThreadActionContainer.h"
#include "support/EngineFixture.h"

using namespace engine;
using Orvane::MainThreadActionContainer;

namespace {

class MainThreadActionContainerTest : public EngineTest {};

TEST_F(MainThreadActionContainerTest, QueuesDrainAtTheirPlaceInTheFrame) {
  MainThreadActionContainer* c = MainThreadActionContainer::Instance();
  std::vector<std::string> order;
  // Queued in reverse of the frame's order, so the expected result cannot come from the order of
  // queueing.
  c->AddActionOnLateUpdate([&] { order.push_back("late"); });
  c->AddActionOnUpdate([&] { order.push_back("update"); });
  c->AddActionOnFixedUpdate([&] { order.push_back("fixed"); });
  c->AddActionOnUpdate(nullptr);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "update", "late"}));
}

TEST_F(MainThreadActionContainerTest, ActionQueuedDuringADrainRunsOnTheNextOne) {
  MainThreadActionContainer* c = MainThreadActionContainer::Instance();
  int inner = 0;
  c->AddActionOnUpdate([&] { c->AddActionOnUpdate([&] { ++inner; }); });
  Step();
  EXPECT_EQ(inner, 0);
  Step();
  EXPECT_EQ(inner, 1);
}

TEST_F(MainThreadActionContainerTest, QueuedSequenceStartsOnTheContainer) {
  MainThreadActionContainer* c = MainThreadActionContainer::Instance();
  int steps = 0;
  // The counter is passed as a parameter, which the coroutine copies into its frame. A capture
  // would live in the temporary lambda, which is gone before the sequence resumes.
  c->AddActionOnUpdate([](int* s) -> Sequence {
    ++*s;
    co_await NextFrame{};
    ++*s;
  }(&steps));
  Step();
  EXPECT_EQ(steps, 1);
  Step();
  EXPECT_EQ(steps, 2);
}

// Run under the thread sanitizer by make test-sanitize.
TEST_F(MainThreadActionContainerTest, ConcurrentProducersLoseNothing) {
  MainThreadActionContainer* c = MainThreadActionContainer::Instance();
  constexpr int kThreads = 8, kEach = 2000;
  int ran = 0;  // touched only on the main thread
  std::atomic<int> started{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([c, &ran, &started] {
      started.fetch_add(1);
      for (int i = 0; i < kEach; ++i) {
        // The lambda only queues the increment; it runs inside Step, so the plain int needs no
        // lock. Odd and even turns feed two different queues.
        if (i % 2) c->AddActionOnUpdate([&ran] { ++ran; });
        else c->AddActionOnLateUpdate([&ran] { ++ran; });
      }
    });
  }
  while (started.load() < kThreads) Step();
  // Bounded, so a lost action ends in a failed check and not in an endless loop.
  for (int i = 0; i < 200 && ran < kThreads * kEach; ++i) Step();
  for (auto& p : producers) p.join();
  // One more frame after the joins drains whatever was queued last, which brings the total to 8 x
  // 2000 = 16000.
  Step();
  EXPECT_EQ(ran, kThreads * kEach);
}

}  // namespace
