#include "render/WindowMemoryBench.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Window.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/user/UserDataManager.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/match/Game.h"
#include "game/scene/GameScenes.h"
#include "platform/ChildProcess.h"
#include "platform/DataDirectory.h"
#include "fakes/FakePreferenceStore.h"
#include "render/ProcessMemory.h"

namespace {

constexpr double kStep = 1.0 / 30.0;
constexpr const char* kProbeFlag = "--memory-probe=";
const std::vector<std::string> kWatched = {"libLLVM", "[heap]"};
// GlProgram puts the GL dialect's own version line first.
const char* const kTrivialVertex =
    "layout(location = 0) in vec3 aPos;\nvoid main() { gl_Position = vec4(aPos, 1.0); }\n";
const char* const kTrivialFragment = "out vec4 color;\nvoid main() { color = vec4(1.0); }\n";

// One line a phase: what the process holds at that point, in kilobytes.
void Report(const char* phase) {
  const MemorySample s = MemorySample::Now(kWatched);
  std::printf("%s rss=%ld hwm=%ld anon=%ld file=%ld shmem=%ld llvm=%ld brk=%ld inuse=%ld free=%ld threads=%d\n", phase,
              s.rss, s.hwm, s.anon, s.file, s.shmem, s.mapped[0], s.mapped[1], s.heapInUse, s.heapFree, s.threads);
  std::fflush(stdout);
}

// What the driver costs before we draw anything: a window and context with
// the game's own attributes (size, 4x multisampling, 24-bit depth),
// cleared and shown twice. Its peak is read at "context"; then what the GL
// compiler keeps once any program is built, then what our programs add.
int ProbeDriver() {
  Report("start");
  std::unique_ptr<engine::Window> window = engine::Window::Open(engine::WindowSettings{});
  if (!window) return 1;
  for (int i = 0; i < 2; ++i) {
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
  }
  Report("context");
  // The first program any GL program builds: the compiler's own state (its
  // built-in functions and types), kept while the context lives.
  engine::GlProgram trivial(kTrivialVertex, kTrivialFragment);
  Report("compiler");
  // The programs the renderer builds at start, on top of it.
  engine::GlRenderBackend backend([](int& w, int& h) {
    w = engine::WindowSettings{}.width;
    h = engine::WindowSettings{}.height;
  });
  Report("programs");
  return backend.ok() && trivial.ok() ? 0 : 1;
}

bool InPlay() { return Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished; }

// The game in the same window, phase by phase: the engine before any
// window, the context with our programs,
// the city loaded, the first title frame, a second of title, then the
// scripted player in play for `playFrames` frames.
int ProbeGame(int playFrames) {
  engine::Log::SetStderr(false);
  engine::Log::SetLevel(engine::LogLevel::Error);
  Report("start");
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("chomp-bench-memory-" + std::to_string(::getpid()));
  platform::DataDirectory::SetOverride(dir.string());
  platform::FakePreferenceStore prefs;
  int status = 0;
  {
    engine::Engine engine(7);
    Orvane::UserDataManager::ResetInstanceForTests();
    Orvane::StageScoreManager::ResetDefaultForTests();
    GameScenes::Register();
    Game::ForcedStage = 1;
    engine::WindowedOptions options;
    options.audio = false;
    options.pace = false;
    engine::WindowedRunner runner(options);
    Report("engine");
    if (!runner.Open(engine)) return 1;
    Report("context");
    engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
    host->SetActive(false);
    host->AddComponent<ScriptedPlayer>()->seed = 7;
    host->SetActive(true);
    engine.scenes().LoadSceneNow(GameScenes::MainSceneName);
    Report("loaded");
    runner.Frame(engine, kStep);
    Report("title");
    for (int i = 1; i < 30; ++i) runner.Frame(engine, kStep);
    Report("title30");
    for (int guard = 0; guard < 30 * 60 && !InPlay(); ++guard) runner.Frame(engine, kStep);
    for (int i = 0; i < playFrames && InPlay(); ++i) runner.Frame(engine, kStep);
    if (!InPlay()) status = 2;
    Report("play");
  }
  std::filesystem::remove_all(dir);
  Report("end");
  return status;
}

using Readings = std::map<std::string, std::map<std::string, long>>;

Readings Parse(const std::string& text) {
  Readings out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string phase, pair;
    words >> phase;
    while (words >> pair) {
      const size_t eq = pair.find('=');
      if (eq != std::string::npos) out[phase][pair.substr(0, eq)] = std::strtol(pair.c_str() + eq + 1, nullptr, 10);
    }
  }
  return out;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

Readings RunProbe(const std::string& mode, benchmark::State& state) {
  const platform::ChildProcess::Result run = platform::ChildProcess::Run({platform::ChildProcess::ThisProgram(), kProbeFlag + mode});
  if (run.status != 0) state.SkipWithError(("probe " + mode + " failed").c_str());
  return Parse(run.output);
}

// The split of the window's peak: llvmpipe's empty context with the game's
// attributes and its GL compiler once any program is built (the driver's),
// and the game in it phase by phase; "ours" is everything the game adds
// over those. Each runs in a process
// of its own, so every peak is that run's alone.
void BM_WindowMemory(benchmark::State& state) {
  Readings driver, game;
  for (auto _ : state) {
    driver = RunProbe("driver", state);
    game = RunProbe("game", state);
  }
  if (driver.empty() || game.empty()) return;
  const long driverPeak = driver["context"]["hwm"];
  state.counters["driver_MB"] = Mb(driverPeak);
  state.counters["compiler_MB"] = Mb(driver["compiler"]["hwm"] - driverPeak);
  state.counters["programs_MB"] = Mb(driver["programs"]["hwm"] - driver["compiler"]["hwm"]);
  state.counters["driver_llvm_MB"] = Mb(driver["context"]["llvm"]);
  for (const char* phase : {"engine", "context", "loaded", "title", "title30", "play"}) {
    state.counters[std::string(phase) + "_MB"] = Mb(game[phase]["rss"]);
  }
  const std::map<std::string, long>& play = game["play"];
  state.counters["peak_MB"] = Mb(game["end"]["hwm"]);
  // Any GL program pays for the compiler; what is left is ours.
  state.counters["ours_MB"] = Mb(game["end"]["hwm"] - driver["compiler"]["hwm"]);
  state.counters["anon_MB"] = Mb(play.at("anon"));
  state.counters["file_MB"] = Mb(play.at("file"));
  state.counters["llvm_MB"] = Mb(play.at("llvm"));
  state.counters["malloc_MB"] = Mb(play.at("inuse"));
  state.counters["malloc_free_MB"] = Mb(play.at("free"));
  state.counters["threads"] = static_cast<double>(play.at("threads"));
}

// The game program itself, as a player starts it: the peak of a start to
// the first title frame, and of a match played by the scripted player.
void BM_GameWindowPeak(benchmark::State& state) {
  const std::filesystem::path game = std::filesystem::path(platform::ChildProcess::ThisProgram()).parent_path() / "chompcity";
  const bool play = state.range(0) > 0;
  state.SetLabel(play ? "stage 1, 400 frames of the scripted player" : "start to the first title frame");
  long peak = 0;
  for (auto _ : state) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chomp-bench-peak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> args = {game.string(), "--data-dir", dir.string(), "--seed", "7",
                                     "--screenshot", (dir / "shot.png").string(), "--frames", play ? "400" : "1"};
    if (play) args.insert(args.end(), {"--stage", "1", "--autoplay"});
    // Started from a fresh launcher, not from here: a child's peak as the
    // kernel reports it includes the memory of the process that spawned it,
    // and this one has just played matches in a window of its own.
    args.insert(args.begin(), {platform::ChildProcess::ThisProgram(), std::string(kProbeFlag) + "launch"});
    const platform::ChildProcess::Result run = platform::ChildProcess::Run(args);
    peak = std::atol(run.output.c_str());
    std::filesystem::remove_all(dir);
    if (run.status != 0 || peak <= 0) state.SkipWithError("chompcity failed");
  }
  state.counters["peak_MB"] = Mb(peak);
}

}  // namespace

bool RunWindowMemoryProbe(int argc, char** argv, int& exitCode) {
  if (argc < 2 || std::string(argv[1]).rfind(kProbeFlag, 0) != 0) return false;
  const std::string mode = std::string(argv[1]).substr(std::char_traits<char>::length(kProbeFlag));
  if (mode == "launch") {
    // Runs the program named by the rest of the line and prints its peak (KB).
    const platform::ChildProcess::Result run = platform::ChildProcess::Run({argv + 2, argv + argc});
    std::printf("%ld\n", run.peakKb);
    exitCode = run.status;
    return true;
  }
  exitCode = mode == "driver" ? ProbeDriver() : mode == "game" ? ProbeGame(400) : 1;
  return true;
}

void RegisterWindowMemoryBench() {
  BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
  BENCHMARK(BM_GameWindowPeak)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}
