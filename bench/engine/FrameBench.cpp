/*
 * Measures what the engine costs per frame, in time and in heap bytes, when its components do next
 * to nothing. Each case builds its own Engine, fills it with objects, runs at least one frame
 * untimed so that start-up work stays out of the figures, and then times RunFrame at a fixed step.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "common/CountingAllocator.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/MainThreadActionContainer.h"

namespace {

constexpr double kFrame = 1.0 / 30.0;

class Idle : public engine::Behaviour {};

class Waiting : public engine::Behaviour {
 public:
  void Start() override { StartSequence(Loop()); }

 private:
  static engine::Sequence Loop() {
    for (int i = 0;; ++i) {
      // Even turns wait 0.05 s, one and a half frames at 30 frames a second, and odd turns wait
      // one frame, so both kinds of wait keep recurring and no sequence ever finishes.
      if (i % 2) co_await engine::NextFrame{};
      else co_await engine::Seconds{0.05};
    }
  }
};

// A frame of a world full of components that override nothing.
void BM_FrameWith10000IdleComponents(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* go = engine::GameObject::Create("idle");
    for (int j = 0; j < 10; ++j) go->AddComponent<Idle>();
  }
  engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["components"] = 10000;
}
BENCHMARK(BM_FrameWith10000IdleComponents);

// A frame of 1000 sequences that each wait on frames or seconds.
void BM_FrameWith1000Sequences(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("seq")->AddComponent<Waiting>();
  engine.RunFrame(kFrame);
  for (auto _ : state) engine.RunFrame(kFrame);
  state.counters["sequences"] = static_cast<double>(engine.sequences().RunningCount());
}
BENCHMARK(BM_FrameWith1000Sequences);

// Heap bytes of one frame whose queues are empty (goal: 0).
void BM_HeapBytesPerEmptyFrame(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Engine engine(1);
  // Touched before the counted frames, so that creating the instance on first use cannot be
  // charged to them.
  Orvane::MainThreadActionContainer::Instance();
  for (int i = 0; i < 100; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();
  for (int i = 0; i < 100; ++i) engine::GameObject::Create("seq")->AddComponent<Waiting>();
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    // The counter covers the whole process and is never reset here, so a frame's share is the
    // difference around RunFrame.
    size_t before = CountingAllocator::Bytes().load();
    engine.RunFrame(kFrame);
    bytes += CountingAllocator::Bytes().load() - before;
    ++frames;
  }
  state.counters["heap_bytes_per_frame"] = frames ? static_cast<double>(bytes) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_HeapBytesPerEmptyFrame);

}  // namespace

BENCHMARK_MAIN();
