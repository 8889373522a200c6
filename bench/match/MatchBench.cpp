#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/CountingAllocator.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/RuntimeInitializer.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/user/UserDataManager.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/match/Game.h"
#include "game/scene/GameScenes.h"
#include "platform/DataDirectory.h"
#include "platform/FakePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct MatchFigures {
  double seconds = 0;
  double gameSeconds = 0;
  std::vector<double> playFrameMs;
  std::vector<size_t> playFrameAllocations;
};

// One whole match, title to reload, with the scripted player, timed frame by frame.
MatchFigures PlayOneMatch(uint64_t seed, int stage) {
  MatchFigures figures;
  engine::Engine engine(seed);
  engine::HeadlessRunner::InstallModules(engine);
  Orvane::UserDataManager::ResetInstanceForTests();
  Orvane::StageScoreManager::ResetDefaultForTests();
  GameScenes::Register();
  Game::ForcedStage = stage;
  engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
  host->SetActive(false);
  auto* pilot = host->AddComponent<ScriptedPlayer>();
  pilot->seed = seed;
  host->SetActive(true);
  engine::Ref<ScriptedPlayer> ref(pilot);
  auto start = Clock::now();
  engine.scenes().LoadSceneNow(GameScenes::MainSceneName);
  for (int frame = 0; frame < 30 * 200; ++frame) {
    bool playing = Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished;
    size_t before = CountingAllocator::Count().load();
    auto t0 = Clock::now();
    engine.RunFrame(engine::HeadlessRunner::kFrameTime);
    figures.gameSeconds += engine::HeadlessRunner::kFrameTime;
    if (playing) {
      figures.playFrameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      figures.playFrameAllocations.push_back(CountingAllocator::Count().load() - before);
    }
    if (ref && ref->ReloadedAfterLastReport()) break;
  }
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return figures;
}

template <class T>
T Percentile(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

void BM_WholeHeadlessMatch(benchmark::State& state) {
  engine::Log::SetStderr(false);
  engine::Log::SetLevel(engine::LogLevel::Error);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "chomp-bench-match";
  platform::DataDirectory::SetOverride(dir.string());
  platform::FakePreferenceStore prefs;
  MatchFigures last;
  uint64_t seed = 7;
  // Stage 1 is the feast of meat; from stage 2 on meteors fall in the last half.
  const int stage = static_cast<int>(state.range(0));
  state.SetLabel("stage " + std::to_string(stage));
  for (auto _ : state) {
    last = PlayOneMatch(seed++, stage);
    state.SetIterationTime(last.seconds);
  }
  state.counters["match_s"] = last.seconds;
  // A match lost to a meteor is shorter: compare with the game time it really took.
  state.counters["x_realtime"] = last.seconds > 0 ? last.gameSeconds / last.seconds : 0;
  state.counters["p99_frame_ms"] = Percentile(last.playFrameMs, 0.99);
  state.counters["median_allocs_per_frame"] = static_cast<double>(Percentile(last.playFrameAllocations, 0.5));
  std::filesystem::remove_all(dir);
  Game::ForcedStage = 0;
}
BENCHMARK(BM_WholeHeadlessMatch)->Arg(1)->Arg(3)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
