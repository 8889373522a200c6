#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "common/CountingAllocator.h"
#include "common/CountList.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletAllocator.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/user/UserDataManager.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/ScreenUtil.h"
#include "game/match/Game.h"
#include "game/scene/GameScenes.h"
#include "platform/AdNetworkService.h"
#include "platform/DataDirectory.h"
#include "platform/RunClock.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/SandboxAdSettings.h"
#include "fakes/FakePreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds of the process (every thread) or of the calling thread.
double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seeds of the repetitions: each repetition plays its own match.
constexpr uint64_t kFirstSeed = 7;
constexpr int kMatchRepetitions = 3;
// Crowd scaling plays this much of the match (20 s of play) per repetition.
constexpr int kScalingPlayFrames = 600;
// The start-of-play sweep stops after 3 s, before more crowds have had long
// to make the player eat more, grow and widen the ring they come back to.
constexpr int kScalingStartFrames = 90;

struct MatchSetup {
  uint64_t seed = kFirstSeed;
  int stage = 1;
  int crowds = 50;
  /// Stops after this many frames of play (-1: the whole match).
  int maxPlayFrames = -1;
  /// No dinosaur levels up: nothing grows and the crowds' ring keeps its
  /// first width, so only the number of crowds differs between counts.
  bool holdLevels = false;
};

struct MatchFigures {
  double seconds = 0;
  // CPU of the whole run (every thread of the process), and of its physics steps.
  double cpuSeconds = 0;
  double physicsCpuSeconds = 0;
  int64_t frames = 0;
  // Play frames: those that start and end in play.
  std::vector<double> playFrameMs;
  std::vector<double> playPhysicsMs;
  std::vector<double> playFrameCpuMs;
  std::vector<size_t> playFrameAllocations;
  // The frame that ends the match starts in play but ends in the result: it
  // writes the results (the save, the analytics events), so it is counted
  // on its own.
  size_t endFrameAllocations = 0;
  bool ended = false;
  // What the game looks like when the run stops: with more crowds the player
  // eats more and grows, so a scaling row also plays a different game.
  struct State {
    int playerLevel = 0;
    int playerEaten = 0;
    int crowdsInView = 0;
    int crowdsNearPlayer = 0;   // within the player's (scaled) detector
    double crowdsNearRival = 0; // the same, a mean over rivals alive
    int rivalsAlive = 0;
  } state;
};

// Crowds whose centre lies inside a dinosaur's detector, which grows with it.
int CrowdsNear(const Dinosaur& dinosaur, const std::vector<engine::Ref<HumanGroup>>& crowds) {
  constexpr float kDetectorRadius = 12.0f;
  const float r = kDetectorRadius * dinosaur.transform().lossyScale().x;
  const engine::Vector3 here = dinosaur.transform().position();
  return static_cast<int>(std::count_if(crowds.begin(), crowds.end(), [&](const engine::Ref<HumanGroup>& c) {
    return c && c->gameObject().activeInHierarchy() && (c->transform().position() - here).sqrMagnitude() < r * r;
  }));
}

MatchFigures::State ProbeState() {
  MatchFigures::State out;
  DinosaurManager* manager = DinosaurManager::Exists() ? DinosaurManager::Instance() : nullptr;
  HumanMaker* maker = HumanMaker::Exists() ? HumanMaker::Instance() : nullptr;
  if (!manager || !maker) return out;
  for (const auto& c : maker->humans) {
    out.crowdsInView += c && c->gameObject().activeInHierarchy() && ScreenUtil::IsInScreen(c->transform().position());
  }
  int nearRivals = 0;
  for (const auto& d : manager->Dinosaurs) {
    if (!d || d->IsDead() || !d->gameObject().activeInHierarchy()) continue;
    if (d->IsPlayer) {
      out.playerLevel = d->Level;
      out.playerEaten = d->eatCount;
      out.crowdsNearPlayer = CrowdsNear(*d, maker->humans);
    } else {
      out.rivalsAlive += 1;
      nearRivals += CrowdsNear(*d, maker->humans);
    }
  }
  out.crowdsNearRival = out.rivalsAlive > 0 ? static_cast<double>(nearRivals) / out.rivalsAlive : 0;
  return out;
}

// Puts every dinosaur's next level out of reach (minions too, as they come).
void HoldLevels() {
  if (!DinosaurManager::Exists()) return;
  for (const auto& d : DinosaurManager::Instance()->Dinosaurs) {
    if (d) d->levelUpEatNum = std::numeric_limits<int>::max() / 2;
  }
}

bool InPlay() { return Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished; }

// With CHOMP_ALLOC_TRACE: which play frames allocate, and how much.
void PrintAllocatingFrames(const MatchSetup& setup, const MatchFigures& figures) {
  std::fprintf(stderr, "stage %d seed %llu:", setup.stage, static_cast<unsigned long long>(setup.seed));
  for (size_t i = 0; i < figures.playFrameAllocations.size(); ++i) {
    if (figures.playFrameAllocations[i] > 0) std::fprintf(stderr, " %zu(%zu)", i, figures.playFrameAllocations[i]);
  }
  std::fprintf(stderr, "; end of match %zu\n", figures.endFrameAllocations);
}

// One frame in play: its time, physics time and allocations go to the play
// figures, unless it is the frame that ends the match.
void RecordPlayFrame(MatchFigures& figures, double ms, double cpuMs, double physicsMs, size_t allocations) {
  if (InPlay()) {
    figures.playFrameMs.push_back(ms);
    figures.playFrameCpuMs.push_back(cpuMs);
    figures.playPhysicsMs.push_back(physicsMs);
    figures.playFrameAllocations.push_back(allocations);
    CountingAllocator::KeepSites(CountingAllocator::Table::Main);
  } else {
    figures.endFrameAllocations = allocations;
    figures.ended = true;
    CountingAllocator::KeepSites(CountingAllocator::Table::Other);
  }
}

// One match, title to reload (or cut short), with the scripted player, timed
// frame by frame.
// What a scripted run of the game gets: a clock and an ad network kept in
// step with the frames, so the scripted player's rewarded video ends and the
// match reloads as it does in `chompcity --headless`. Without them a match
// whose player took the video never reloaded and ran to the frame cap.
class ScriptedRunServices {
 public:
  explicit ScriptedRunServices(uint64_t seed)
      : clock_([] { return engine::Time::unscaledTimeAsDouble(); }),
        ads_(platform::SandboxAdSettings{}, platform::SandboxAdNetwork::Clock::Lockstep, seed) {
    platform::Clock::SetCurrent(&clock_);
    platform::AdNetworkService::SetCurrent(&ads_);
  }
  ~ScriptedRunServices() {
    platform::AdNetworkService::SetCurrent(nullptr);
    platform::Clock::SetCurrent(nullptr);
  }
  ScriptedRunServices(const ScriptedRunServices&) = delete;
  ScriptedRunServices& operator=(const ScriptedRunServices&) = delete;

 private:
  platform::RunClock clock_;
  platform::SandboxAdNetwork ads_;
};

MatchFigures PlayOneMatch(const MatchSetup& setup) {
  constexpr int kMaxFrames = 30 * 200;
  MatchFigures figures;
  // Room for every frame up front: the figures themselves allocate nothing while the match plays.
  figures.playFrameMs.reserve(kMaxFrames);
  figures.playPhysicsMs.reserve(kMaxFrames);
  figures.playFrameCpuMs.reserve(kMaxFrames);
  figures.playFrameAllocations.reserve(kMaxFrames);
  engine::Engine engine(setup.seed);
  // After the engine, so they go before it, as in the game's own run.
  ScriptedRunServices services(setup.seed);
  engine::HeadlessRunner::InstallModules(engine);
  Orvane::UserDataManager::ResetInstanceForTests();
  Orvane::StageScoreManager::ResetDefaultForTests();
  GameScenes::Register();
  Game::ForcedStage = setup.stage;
  HumanMaker::InitialCrowds = setup.crowds;
  engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
  host->SetActive(false);
  auto* pilot = host->AddComponent<ScriptedPlayer>();
  pilot->seed = setup.seed;
  host->SetActive(true);
  engine::Ref<ScriptedPlayer> ref(pilot);
  engine.SetTimePhysicsSteps(true);
  auto start = Clock::now();
  const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  engine.scenes().LoadSceneNow(GameScenes::MainSceneName);
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    const bool playing = InPlay();
    if (playing && setup.holdLevels) HoldLevels();
    CountingAllocator::SetTracing(playing);
    const size_t before = CountingAllocator::Count().load();
    const double physicsBefore = engine.physicsStepWallSeconds();
    auto t0 = Clock::now();
    const double cpu0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    engine.RunFrame(engine::HeadlessRunner::kFrameTime);
    const size_t allocations = CountingAllocator::Count().load() - before;
    const double cpuMs = (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0) * 1000.0;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    CountingAllocator::SetTracing(false);
    figures.frames += 1;
    if (playing) {
      RecordPlayFrame(figures, ms, cpuMs, (engine.physicsStepWallSeconds() - physicsBefore) * 1000.0, allocations);
      if (setup.maxPlayFrames > 0 && static_cast<int>(figures.playFrameMs.size()) >= setup.maxPlayFrames) break;
    }
    if (ref && ref->ReloadedAfterLastReport()) break;
  }
  figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  figures.cpuSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  figures.physicsCpuSeconds = engine.physicsStepCpuSeconds();
  figures.state = ProbeState();
  HumanMaker::InitialCrowds = 50;
  Game::ForcedStage = 0;
  if (CountingAllocator::TraceRequested()) PrintAllocatingFrames(setup, figures);
  return figures;
}

template <class T>
T Percentile(std::vector<T> values, double p) {
  if (values.empty()) return T{};
  std::sort(values.begin(), values.end());
  size_t index = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  return values[index];
}

double Sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// A private data folder for the benchmark's matches, gone afterwards.
class BenchDataDir {
 public:
  BenchDataDir() : dir_(std::filesystem::temp_directory_path() / "chomp-bench-match") {
    engine::Log::SetStderr(false);
    engine::Log::SetLevel(engine::LogLevel::Error);
    platform::DataDirectory::SetOverride(dir_.string());
  }
  ~BenchDataDir() { std::filesystem::remove_all(dir_); }

 private:
  std::filesystem::path dir_;
  platform::FakePreferenceStore prefs_;
};

void ReportPlay(benchmark::State& state, const MatchFigures& figures) {
  state.counters["play_frame_ms"] = Percentile(figures.playFrameMs, 0.5);
  state.counters["p99_frame_ms"] = Percentile(figures.playFrameMs, 0.99);
  // The same frame in CPU time of the game's thread: what a loaded machine does not stretch.
  state.counters["play_frame_cpu_ms"] = Percentile(figures.playFrameCpuMs, 0.5);
  // And what a play frame costs on average, its heavy frames included.
  state.counters["mean_play_frame_cpu_ms"] =
      figures.playFrameCpuMs.empty() ? 0 : Sum(figures.playFrameCpuMs) / static_cast<double>(figures.playFrameCpuMs.size());
  const double physics = Sum(figures.playPhysicsMs);
  // The whole frame against its physics steps: what the rest of the frame costs on top.
  state.counters["frame_per_physics"] = physics > 0 ? Sum(figures.playFrameMs) / physics : 0;
  const auto& allocations = figures.playFrameAllocations;
  state.counters["median_allocs_per_frame"] = static_cast<double>(Percentile(allocations, 0.5));
  const auto most = std::max_element(allocations.begin(), allocations.end());
  state.counters["max_allocs_per_frame"] = most == allocations.end() ? 0 : static_cast<double>(*most);
  // How many play frames allocate at all: the max shows the worst frame, this shows how often.
  state.counters["alloc_frames"] =
      static_cast<double>(std::count_if(allocations.begin(), allocations.end(), [](size_t n) { return n > 0; }));
}

void ReportState(benchmark::State& state, const MatchFigures::State& game) {
  state.counters["level"] = game.playerLevel;
  state.counters["eaten"] = game.playerEaten;
  state.counters["in_view"] = game.crowdsInView;
  state.counters["near_player"] = game.crowdsNearPlayer;
  state.counters["near_rival"] = game.crowdsNearRival;
  state.counters["rivals"] = game.rivalsAlive;
}

// Every repetition plays the next seed, so each row is one whole match.
void BM_WholeHeadlessMatch(benchmark::State& state) {
  BenchDataDir dir;
  const int stage = static_cast<int>(state.range(0));
  static int played[8] = {};
  const uint64_t seed = kFirstSeed + static_cast<uint64_t>(played[stage % 8]++ % kMatchRepetitions);
  // Stage 1 is the feast of meat; from stage 2 on meteors fall in the last half.
  state.SetLabel("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
  MatchFigures figures;
  for (auto _ : state) {
    figures = PlayOneMatch({seed, stage, 50, -1});
    state.SetIterationTime(figures.seconds);
  }
  state.counters["match_s"] = figures.seconds;
  state.counters["frames"] = static_cast<double>(figures.frames);
  // Game time from the frames really run: a match lost to a meteor is shorter.
  const double gameSeconds = static_cast<double>(figures.frames) * engine::HeadlessRunner::kFrameTime;
  state.counters["x_realtime"] = figures.seconds > 0 ? gameSeconds / figures.seconds : 0;
  ReportPlay(state, figures);
  // The whole match, load to reload, against its physics steps, both in CPU time.
  state.counters["match_cpu_s"] = figures.cpuSeconds;
  state.counters["physics_cpu_s"] = figures.physicsCpuSeconds;
  state.counters["match_cpu_per_physics"] =
      figures.physicsCpuSeconds > 0 ? figures.cpuSeconds / figures.physicsCpuSeconds : 0;
  // The frame that ends the match and writes its results, beside the play frames.
  if (figures.ended) state.counters["end_frame_allocs"] = static_cast<double>(figures.endFrameAllocations);
}

// The same seeded match start with more and more crowds: the cost of a play
// frame should grow no faster than the crowd.
void PlayScaling(benchmark::State& state, int playFrames, bool holdLevels = false) {
  BenchDataDir dir;
  const int crowds = static_cast<int>(state.range(0));
  state.SetLabel(std::to_string(crowds) + " crowds, stage 1, first " + std::to_string(playFrames / 30) +
                 " s of play" + (holdLevels ? ", levels held" : ""));
  MatchFigures figures;
  for (auto _ : state) {
    figures = PlayOneMatch({kFirstSeed, 1, crowds, playFrames, holdLevels});
    state.SetIterationTime(Sum(figures.playFrameMs) / 1000.0);
  }
  ReportPlay(state, figures);
  ReportState(state, figures.state);
}

void BM_CrowdScaling(benchmark::State& state) { PlayScaling(state, kScalingPlayFrames); }

// The same sweep over the first 3 s only. Closer to one game per count than
// the 20 s sweep, not the same: by 3 s the player is already level 1 to 3
// and meets more crowds where there are more (the held sweep is the fair one).
void BM_CrowdScalingStart(benchmark::State& state) { PlayScaling(state, kScalingStartFrames); }

// The whole 20 s again, but no dinosaur levels up: the game only differs in
// how many crowds there are (and so how many a dinosaur meets and eats).
void BM_CrowdScalingHeld(benchmark::State& state) { PlayScaling(state, kScalingPlayFrames, true); }

// CHOMP_ALLOC_TRACE=N prints the N most frequent sites of each kind of frame (1 or any word: 60).
int TraceSites() {
  const int n = std::atoi(std::getenv("CHOMP_ALLOC_TRACE"));
  return n > 1 ? n : 60;
}

}  // namespace

// Own arguments before Google Benchmark's:
//   --crowds=A,B,...   crowd counts of the scaling run (default 50,100,200,400)
//   --stages=A,B,...   stages of the whole-match run (default 1,3)
int main(int argc, char** argv) {
  // Bullet's pool takes its fresh blocks from the heap through its own hook, not operator new: counted the same way.
  engine::BulletAllocator::SetUpstream(&CountingAllocator::Allocate, &CountingAllocator::Free);
  // The analytics are set up at start, as the game does, not by the first match's last frame.
  Orvane::Analytics::AnalyticsManager::Install(Orvane::Analytics::AnalyticsManager::CreateForRelease());
  std::vector<int> crowds{50, 100, 200, 400};
  std::vector<int> stages{1, 3};
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--crowds=")) crowds = ParseCountList(arg.substr(9));
    else if (arg.starts_with("--stages=")) stages = ParseCountList(arg.substr(9));
    else rest.push_back(argv[i]);
  }
  auto* match = benchmark::RegisterBenchmark("BM_WholeHeadlessMatch", BM_WholeHeadlessMatch);
  for (int s : stages) match->Arg(s);
  match->UseManualTime()->Iterations(1)->Repetitions(kMatchRepetitions)->Unit(benchmark::kMillisecond);
  auto* scaling = benchmark::RegisterBenchmark("BM_CrowdScaling", BM_CrowdScaling);
  for (int n : crowds) scaling->Arg(n);
  scaling->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
  auto* start = benchmark::RegisterBenchmark("BM_CrowdScalingStart", BM_CrowdScalingStart);
  for (int n : crowds) start->Arg(n);
  start->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
  auto* held = benchmark::RegisterBenchmark("BM_CrowdScalingHeld", BM_CrowdScalingHeld);
  for (int n : crowds) held->Arg(n);
  held->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // CHOMP_ALLOC_TRACE=1: where the play frames still allocate, then the frame that ends the match.
  if (CountingAllocator::TraceRequested()) {
    std::fprintf(stderr, "== play frames ==\n");
    CountingAllocator::PrintTopSites(stderr, TraceSites(), CountingAllocator::Table::Main);
    std::fprintf(stderr, "== the frame that ends the match ==\n");
    CountingAllocator::PrintTopSites(stderr, TraceSites(), CountingAllocator::Table::Other);
  }
  return 0;
}
