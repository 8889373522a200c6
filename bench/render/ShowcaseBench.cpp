#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/CountList.h"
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

// Own arguments before Google Benchmark's:
//   --play-frames=N    timed frames of the match in play (default 450)
//   --crowds=A,B,...   crowds the match starts with (default 50,200)
int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_render: no DISPLAY; skipped (run under xvfb-run)\n");
    return 0;
  }
  int probeStatus = 0;
  if (RunWindowMemoryProbe(argc, argv, probeStatus)) return probeStatus;
  int playFrames = 450;
  std::vector<int> crowds{50, 200};
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--play-frames=")) playFrames = std::max(1, std::atoi(argv[i] + 14));
    else if (arg.starts_with("--crowds=")) crowds = ParseCountList(arg.substr(9));
    else rest.push_back(argv[i]);
  }
  BENCHMARK(BM_ShowcaseFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();
  RegisterMatchSceneBench(playFrames, crowds);
  RegisterWindowMemoryBench();
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
