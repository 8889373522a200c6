/*
 * Runs the rendering benchmarks, or a single memory probe when the command line asks for one. The
 * showcase benchmark is defined here, while the match and memory ones are registered from their
 * own files. Without a display the program ends successfully before trying either.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "engine/app/ShowcaseScene.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "render/MatchSceneBench.h"
#include "render/WindowMemoryBench.h"

namespace {

// The showcase city drawn in a real window, one frame per iteration:
// frames per second and draw calls per frame (the goal is at most 60).
void BM_ShowcaseFrame(benchmark::State& state) {
  engine::Log::SetLevel(engine::LogLevel::Warning);
  engine::Engine engine(7);
  engine::RegisterShowcaseScene();
  engine::WindowedOptions options;
  options.scene = "showcase";
  options.audio = false;
  options.pace = false;
  engine::WindowedRunner runner(options);
  // The scene is loaded only after the window has opened.
  if (!runner.Open(engine) || !engine.scenes().LoadSceneNow("showcase")) {
    state.SkipWithError("no window or GL");
    return;
  }
  for (int i = 0; i < 10; ++i) runner.Frame(engine, 1.0 / 30.0);  // glyphs and uploads settle
  for (auto _ : state) runner.Frame(engine, 1.0 / 30.0);
  // A rate counter is divided by the elapsed time, so 300 frames in 3 seconds show as 100.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = runner.drawCallsLastFrame();
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_render: no DISPLAY; skipped (run under xvfb-run)\n");
    return 0;
  }
  int probeStatus = 0;
  // Must come before the benchmarks are run: the memory benchmarks start this same program again
  // with a probe flag, and that child has to return its status here.
  if (RunWindowMemoryProbe(argc, argv, probeStatus)) return probeStatus;
  BENCHMARK(BM_ShowcaseFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
  RegisterMatchSceneBench();
  RegisterWindowMemoryBench();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
