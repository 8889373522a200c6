#include "render/MatchSceneBench.h"

#include <GL/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/user/UserDataManager.h"
#include "game/city/HumanMaker.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/match/Game.h"
#include "game/scene/GameScenes.h"
#include "platform/DataDirectory.h"
#include "fakes/FakePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kStep = 1.0 / 30.0;

// CPU seconds of every thread of the process: llvmpipe draws on worker
// threads, and on a busy machine their CPU holds where the frame rate does not.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return secs(u.ru_utime) + secs(u.ru_stime);
}

bool InPlay() { return Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished; }

template <class T>
T Percentile(std::vector<T> values, double p) {
  // An empty list gives zero, and also keeps size() - 1 below from wrapping round.
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  // With 450 values, p = 0.99 picks index 445 (445.5 cut down); p = 1.0 gives 450, which the min
  // pulls back to 449, the largest value.
  return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// The scene "Main" in a real window, steered by the scripted player: every
// frame of play is timed (engine frame and buffer swap) and its draw calls
// counted. The title and the first second of play are left out, so the
// figures are those of the city with the dinosaurs running. The second
// argument is the crowds the match starts with (the game's own is 50).
void BM_MatchInPlay(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Log::SetLevel(engine::LogLevel::Error);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "chomp-bench-render";
  platform::DataDirectory::SetOverride(dir.string());
  platform::FakePreferenceStore prefs;
  const int frames = static_cast<int>(state.range(0));
  const int crowds = static_cast<int>(state.range(1));
  state.SetLabel(std::to_string(crowds) + " crowds, stage 1");
  std::vector<double> frameMs;
  std::vector<int> drawCalls;
  double cpuStart = 0, cpuSeconds = 0;
  const int gameCrowds = HumanMaker::InitialCrowds;
  {
    engine::Engine engine(7);
    Orvane::UserDataManager::ResetInstanceForTests();
    Orvane::StageScoreManager::ResetDefaultForTests();
    GameScenes::Register();
    Game::ForcedStage = 1;
    HumanMaker::InitialCrowds = crowds;
    engine::WindowedOptions options;
    options.audio = false;
    options.pace = false;
    engine::WindowedRunner runner(options);
    if (!runner.Open(engine)) {
      state.SkipWithError("no window or GL");
      return;
    }
    // What the window was given, so an empty window can be opened alike.
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    state.counters["samples"] = samples;
    engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
    host->SetActive(false);
    host->AddComponent<ScriptedPlayer>()->seed = 7;
    host->SetActive(true);
    engine.scenes().LoadSceneNow(GameScenes::MainSceneName);
    int settle = 30;
    for (int guard = 0; guard < 30 * 60 && (!InPlay() || settle-- > 0); ++guard) runner.Frame(engine, kStep);
    for (auto _ : state) {
      cpuStart = ProcessCpuSeconds();
      for (int i = 0; i < frames && InPlay(); ++i) {
        auto t0 = Clock::now();
        runner.Frame(engine, kStep);
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        drawCalls.push_back(runner.drawCallsLastFrame());
      }
      cpuSeconds = ProcessCpuSeconds() - cpuStart;
    }
  }
  Game::ForcedStage = 0;
  HumanMaker::InitialCrowds = gameCrowds;
  std::filesystem::remove_all(dir);
  if (frameMs.empty()) {
    state.SkipWithError("the match never started");
    return;
  }
  double total = 0;
  for (double ms : frameMs) total += ms;
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["fps"] = 1000.0 * static_cast<double>(frameMs.size()) / total;
  state.counters["cpu_ms_per_frame"] = 1000.0 * cpuSeconds / static_cast<double>(frameMs.size());
  state.counters["p99_frame_ms"] = Percentile(frameMs, 0.99);
  state.counters["draw_calls"] = Percentile(drawCalls, 0.5);
  state.counters["max_draw_calls"] = Percentile(drawCalls, 1.0);
}

}  // namespace

void RegisterMatchSceneBench(int frames, const std::vector<int>& crowds) {
  auto* bench = benchmark::RegisterBenchmark("BM_MatchInPlay", BM_MatchInPlay);
  for (int n : crowds) bench->Args({frames, n});
  bench->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
