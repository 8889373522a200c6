#include "apps/chompcity/GameApp.h"

#include <cctype>
#include "apps/chompcity/BalanceCommand.h"
#include "engine/core/PlayerLoop.h"
#include "engine/input/InputTape.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>
#include <tuple>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/ShowcaseScene.h"
#include "engine/app/WindowedRunner.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/RuntimeInitializer.h"
#include "framework/crosspromotion/CrossPromotionAdManager.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/match/Game.h"
#include "framework/user/CollectionSummary.h"
#include "game/progression/ProgressionSummary.h"
#include "game/scene/ConsentDialogTemplate.h"
#include "game/scene/GameScenes.h"
#include "game/scene/RateDialogTemplate.h"
#include "framework/storage/DataCommands.h"
#include "platform/DataDirectory.h"
#include "platform/StoredLocalNotifications.h"
#include "platform/HttpRemoteConfig.h"
#include "platform/DeviceLocale.h"
#include "platform/DataFolderLock.h"
#include "platform/FileSystem.h"
#include "platform/Preferences.h"
#include "platform/RunClock.h"
#include "platform/SandboxAdNetwork.h"
#include "platform/StorageHealth.h"

namespace {

// The preference store is open for exactly as long as the app runs, and is
// committed when it closes, however the run ends.
class PreferencesSession {
 public:
  PreferencesSession() { platform::Preferences::OpenDefault(); }
  ~PreferencesSession() { platform::Preferences::Close(); }
  PreferencesSession(const PreferencesSession&) = delete;
  PreferencesSession& operator=(const PreferencesSession&) = delete;
};

// The ad network is the run's for exactly as long as the run lasts.
class AdNetworkSession {
 public:
  explicit AdNetworkSession(std::unique_ptr<platform::SandboxAdNetwork> network) : network_(std::move(network)) {
    platform::AdNetworkService::SetCurrent(network_.get());
  }
  ~AdNetworkSession() { platform::AdNetworkService::SetCurrent(nullptr); }
  AdNetworkSession(const AdNetworkSession&) = delete;
  AdNetworkSession& operator=(const AdNetworkSession&) = delete;

 private:
  std::unique_ptr<platform::SandboxAdNetwork> network_;
};

// A scripted run keeps time by its frames, so its clock does too.
class RunClockSession {
 public:
  RunClockSession() : clock_([] { return engine::Time::unscaledTimeAsDouble(); }) {
    platform::Clock::SetCurrent(&clock_);
  }
  ~RunClockSession() { platform::Clock::SetCurrent(nullptr); }
  RunClockSession(const RunClockSession&) = delete;
  RunClockSession& operator=(const RunClockSession&) = delete;

 private:
  platform::RunClock clock_;
};

// The run's sound mix in a WAV file, when the command line asks for one.
class MixRecording {
 public:
  /// Starts recording through the engine's mixer; false when the file cannot be made.
  bool Start(engine::Engine& engine, const std::string& path) {
    if (path.empty()) return true;
    mixer_ = engine.FindModule<engine::AudioMixer>();
    return mixer_ && mixer_->StartRecording(path);
  }
  /// Finishes the file; false when any of it could not be written.
  bool Finish() {
    if (!mixer_) return true;
    bool ok = mixer_->StopRecording();
    mixer_ = nullptr;
    return ok;
  }

 private:
  engine::AudioMixer* mixer_ = nullptr;
};

uint64_t SeedOrRandom(const std::optional<uint64_t>& seed) {
  if (seed) return *seed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) | device();
}

}  // namespace

GameApp::GameApp(CommandLineOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  if (quietNotifications_) platform::LocalNotificationService::SetCurrent(nullptr);
}

void GameApp::SetUpServices() {
  std::string region = options_.region;
  for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  platform::DeviceLocale::SetRegionOverride(region);
  platform::HttpRemoteConfig::SetAddressOverride(options_.remoteConfigUrl);
  // A scripted or replayed run takes the remote answer in a frame that does not depend on how fast it came.
  platform::HttpRemoteConfig::SetLockstep(Scripted() || replay_.IsReplay());
  Orvane::CrossPromotion::CrossPromotionAdManager::SetTrackerOverride(options_.trackingUrl);
  // A development build logs its events only; a release build hands them to every service
  // (on the desktop, their stand-in files). --analytics picks either set in any build.
  using Orvane::Analytics::AnalyticsManager;
  const bool all = options_.analytics.empty() ? !engine::Application::isDevelopmentBuild() : options_.analytics == "all";
  AnalyticsManager::Install(all ? AnalyticsManager::CreateForRelease() : AnalyticsManager::CreateForDebug());
  if (options_.mode == RunMode::Headless) {
    quietNotifications_ = std::make_unique<platform::StoredLocalNotifications>(false);
    platform::LocalNotificationService::SetCurrent(quietNotifications_.get());
  }
  ConsentDialogTemplate::Install();
  RateDialogTemplate::Install();
}

void GameApp::SetUpLogging() {
  std::filesystem::path logFile = std::filesystem::path(platform::DataDirectory::Path()) / "logs" / "chompcity.log";
  if (!engine::Log::SetFile(logFile.string())) {
    engine::Log::Warning("The log file " + logFile.string() + " cannot be written; logging to stderr only.");
  }
}

int GameApp::Run(std::ostream& out, std::ostream& err) {
  switch (options_.mode) {
    case RunMode::Help:
      out << CommandLine::Usage();
      return 0;
    case RunMode::Version:
      out << CommandLine::VersionLine() << "\n";
      return 0;
    default:
      break;
  }
  engine::Log::SetLevel(options_.logLevel);
  if (options_.mode == RunMode::Balance) return BalanceCommand(options_).Run(out, err);
  // Every argument is checked before anything is written.
  if (!CheckOutputs(err)) return 1;
  if (!options_.dataDir.empty()) platform::DataDirectory::SetOverride(options_.dataDir);
  if (!options_.replayFile.empty() && !replay_.Prepare(err, SceneExists)) return 1;
  // A concrete seed, so that a recording can name it.
  options_.seed = SeedOrRandom(options_.seed);
  switch (options_.mode) {
    case RunMode::DataShow: {
      // Showing only reads: no log file, no folder, no lock file is made.
      engine::Engine engine(0);
      const std::string folder = platform::DataDirectory::Path();
      return Orvane::DataCommands::RunDataShow(
          folder, options_.raw, out, err,
          {{"progression", ProgressionSummary::Json},
           {"collection", Orvane::CollectionSummary::Json},
           {"replays", [folder](const platform::PreferenceStore&) { return ReplayRecorder::ListJson(folder); }}});
    }
    case RunMode::DataReset:
      return RunDataReset(out, err);
    default:
      break;
  }
  if (options_.replayFile.empty() && !SceneExists(options_.scene)) {
    err << "chompcity: unknown scene '" << options_.scene << "'\n" << CommandLine::Usage();
    return 2;
  }
  if (!OwnDataFolder(err)) return 1;
  SetUpLogging();
  replay_.BeforeRun(platform::DataDirectory::Path());
  const int status = options_.mode == RunMode::Headless ? RunHeadless(out) : RunWindow(out, err);
  return status == 0 ? SavedEverything(err) : status;
}

namespace {
void RegisterScenes() {
  GameScenes::Register();
  engine::RegisterShowcaseScene();
}
}  // namespace

bool GameApp::SceneExists(const std::string& name) {
  // Scenes live in an engine; a short-lived one answers before the real one starts.
  engine::Engine probe(0);
  RegisterScenes();
  return engine::SceneManager::HasScene(name);
}

bool GameApp::CheckOutputs(std::ostream& err) const {
  // A screenshot makes the folders it needs; the other outputs do not.
  const std::tuple<const char*, const std::string*, bool> outputs[] = {{"--audio-out", &options_.audioOut, false},
                                                                        {"--record", &options_.recordFile, false},
                                                                        {"--screenshot", &options_.screenshotFile, true}};
  for (const auto& [flag, path, makesFolders] : outputs) {
    if (path->empty()) continue;
    const std::string problem = platform::FileSystem::Current().WriteProblem(*path, makesFolders);
    if (problem.empty()) continue;
    err << "chompcity: " << flag << " " << *path << " cannot be written (" << problem << ")\n";
    return false;
  }
  return true;
}

bool GameApp::OwnDataFolder(std::ostream& err) {
  const std::string& folder = platform::DataDirectory::Path();
  platform::DataDirectory::Ensure();
  switch (folderLock_.Acquire(folder)) {
    case platform::DataFolderLock::Result::Taken:
      if (!folderLock_.LockFileProblem().empty()) {
        engine::Log::Warning("The lock file cannot be used (" + folderLock_.LockFileProblem() +
                             "); the data folder itself is locked instead.");
      }
      return true;
    case platform::DataFolderLock::Result::Held:
      err << "chompcity: another chompcity is already using the data folder " << folder << "\n";
      return false;
    case platform::DataFolderLock::Result::NoFolder:
      // Nothing can be written there either; the game still plays, and says so.
      platform::StorageHealth::ReportWriteFailure("The data folder " + folder + " cannot be used (" +
                                                  folderLock_.Problem() + "); nothing will be saved this run.");
      engine::Log::Error(platform::StorageHealth::Reason());
      return true;
  }
  return false;
}

int GameApp::SavedEverything(std::ostream& err) {
  // The last changes are written when the store closes; close it before judging.
  platform::Preferences::Close();
  if (!platform::StorageHealth::HasFailed()) return 0;
  // A replay plays on a temporary copy of the recorded data, thrown away at
  // its end: a save that failed there (a full temporary folder, say) lost
  // nothing of the player's, and the run replayed all the same.
  if (replay_.IsReplay()) {
    engine::Log::Warning("The replay's temporary copy of the data could not be saved (" +
                         platform::StorageHealth::Reason() + "); nothing of the player's data is affected.");
    return 0;
  }
  err << "chompcity: the game could not save: " << platform::StorageHealth::Reason() << "\n";
  return 1;
}

int GameApp::RunDataReset(std::ostream& out, std::ostream& err) {
  if (!options_.yes) return Orvane::DataCommands::RunDataReset(false, out, err);
  const std::string& folder = platform::DataDirectory::Path();
  if (!platform::DataDirectory::Ensure()) {
    err << "data reset: the data folder " << folder << " cannot be used\n";
    return 1;
  }
  if (folderLock_.Acquire(folder) == platform::DataFolderLock::Result::Held) {
    err << "data reset: a running chompcity is using " << folder << "; close it first\n";
    return 1;
  }
  SetUpLogging();
  engine::Engine engine(0);
  PreferencesSession prefs;
  return Orvane::DataCommands::RunDataReset(true, out, err);
}

std::unique_ptr<platform::SandboxAdNetwork> GameApp::MakeAdNetwork(bool scripted, uint64_t seed) const {
  platform::SandboxAdSettings settings = platform::SandboxAdSettings::Load(platform::SandboxAdSettings::DefaultPath());
  if (options_.adFillRate) settings.fillRate = *options_.adFillRate;
  using Clock = platform::SandboxAdNetwork::Clock;
  return std::make_unique<platform::SandboxAdNetwork>(settings, scripted ? Clock::Lockstep : Clock::RealTime, seed);
}

bool GameApp::Scripted() const {
  return options_.mode == RunMode::Headless || options_.mode == RunMode::Screenshot || options_.autoplay;
}

void GameApp::StartUp() {
  replay_.StartClock();
  SetUpServices();
  Orvane::RuntimeInitializer::InitializeBeforeSceneLoad();
  RegisterScenes();
}

int GameApp::RunHeadless(std::ostream& out) {
  const uint64_t seed = SeedOrRandom(options_.seed);
  engine::Engine engine(seed);
  engine.app().persistentDataPath = platform::DataDirectory::Path();
  engine::HeadlessRunner runner(engine);
  RunClockSession clock;
  PreferencesSession prefs;
  AdNetworkSession ads(MakeAdNetwork(true, seed));
  MixRecording mix;
  if (!mix.Start(engine, options_.audioOut)) return 1;
  StartUp();
  if (options_.stage) Game::ForcedStage = *options_.stage;
  replay_.Attach(engine);
  if (replay_.IsReplay()) {
    const int status = RunReplay(engine, runner, out);
    return replay_.End(mix.Finish() ? status : 1);
  }
  if (options_.matches > 0) {
    const int status = RunMatches(engine, runner, out);
    return replay_.End(mix.Finish() ? status : 1);
  }
  engine.scenes().LoadSceneNow(options_.scene);
  engine::HeadlessRunSummary summary = runner.Run(options_.frames > 0 ? options_.frames : 300);
  engine::Application::ReportQuit();
  char line[160];
  std::snprintf(line, sizeof line, "frames=%lld fixedSteps=%lld gameTime=%.2f",
                static_cast<long long>(summary.frames), static_cast<long long>(summary.fixedSteps),
                summary.gameTime);
  out << line << "\n";
  engine::Log::Info(line);
  return replay_.End(mix.Finish() ? 0 : 1);
}

ScriptedPlayer* GameApp::MakePilot(std::ostream& out) {
  engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
  host->SetActive(false);
  auto* pilot = host->AddComponent<ScriptedPlayer>();
  pilot->seed = options_.seed.value_or(0);
  pilot->consentAnswer = ScriptedPlayer::ConsentAnswerNamed(options_.consentAnswer);
  pilot->shops = !options_.noShopping;
  bool json = options_.reportJson;
  // The log says when each match ended, so a later run can pick its frame
  // for a shot of the end panel.
  pilot->onReport = [json, &out](const MatchReport& report) {
    engine::Log::Info("Match " + std::to_string(report.match) + " finished (" + (report.clear ? "clear" : "over") +
                      ") at frame " + std::to_string(engine::Time::frameCount()) + ", " +
                      std::to_string(report.frames) + " frames after its scene loaded");
    if (json) out << report.ToJson() << std::endl;
  };
  host->SetActive(true);
  return pilot;
}

int GameApp::RunReplay(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out) {
  // The scripted player only watches here (a replay drops its taps); it is
  // what writes the match lines. A recording it drove had it from the start.
  if (options_.reportJson || options_.matches > 0) MakePilot(out);
  if (!engine.scenes().LoadSceneNow(options_.scene)) return 1;
  const engine::InputTape* tape = replay_.Tape();
  runner.frameTime = [tape](int64_t n) { return tape->FrameTime(static_cast<size_t>(n), engine::HeadlessRunner::kFrameTime); };
  runner.Run(-1, [this] { return !replay_.ReachedEnd(); });
  engine::Application::ReportQuit();
  return 0;
}

int GameApp::RunMatches(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out) {
  ScriptedPlayer* pilot = MakePilot(out);
  engine.scenes().LoadSceneNow(options_.scene);
  const int wanted = options_.matches;
  engine::Ref<ScriptedPlayer> ref(pilot);
  // A match takes about 70 s of game time; a run that has not finished in
  // five times that is stuck, and stopping it is better than spinning.
  const int64_t limit = static_cast<int64_t>(wanted) * 30 * 350;
  engine::HeadlessRunSummary summary = runner.Run(limit, [ref, wanted] {
    return ref && !(ref->MatchesReported() >= wanted && ref->ReloadedAfterLastReport());
  });
  engine::Application::ReportQuit();
  if (!ref || ref->MatchesReported() < wanted) {
    engine::Log::Error("The scripted player finished " + std::to_string(ref ? ref->MatchesReported() : 0) +
                       " of " + std::to_string(wanted) + " matches in " + std::to_string(summary.frames) + " frames.");
    return 1;
  }
  return 0;
}

int GameApp::RunWindow(std::ostream& out, std::ostream& err) {
  const uint64_t seed = SeedOrRandom(options_.seed);
  // The engine and the runner are on the heap: in the browser the page's
  // frames drive them after this function's stack is gone.
  auto running = std::make_unique<engine::Engine>(seed);
  engine::Engine& engine = *running;
  engine.app().persistentDataPath = platform::DataDirectory::Path();
  PreferencesSession prefs;
  // Screenshots and the scripted player are scripted: their ads run on the
  // frame clock and close themselves, so the same build draws the same picture.
  AdNetworkSession ads(MakeAdNetwork(Scripted(), seed));
  StartUp();
  if (options_.stage) Game::ForcedStage = *options_.stage;
  engine::WindowedOptions windowed;
  if (options_.autoplay) {
    engine::Ref<ScriptedPlayer> pilot(MakePilot(out));
    const int wanted = options_.matches;
    // Without --matches it plays on until the window closes.
    windowed.keepRunning = [pilot, wanted] {
      return pilot && !(wanted > 0 && pilot->MatchesReported() >= wanted && pilot->ReloadedAfterLastReport());
    };
  }
  windowed.scene = options_.scene;
  windowed.window.worldScale = static_cast<float>(options_.worldScale);
  if (options_.windowWidth > 0) {
    windowed.window.width = options_.windowWidth;
    windowed.window.height = options_.windowHeight;
  }
  if (options_.mode == RunMode::Screenshot) {
    windowed.screenshotPath = options_.screenshotFile;
    windowed.frames = options_.frames > 0 ? static_cast<int>(options_.frames) : 60;
    // A screenshot steps fixed frames, so the same build draws the same picture.
    windowed.fixedTimestep = true;
    windowed.audio = false;
    // A played-through shot needs thousands of frames; with fixed steps it
    // looks the same drawn at full speed.
    if (options_.autoplay) windowed.pace = false;
  } else if (options_.frames > 0) {
    windowed.frames = static_cast<int>(options_.frames);
  }
  windowed.keepRunning = NoteFirstFrame(std::move(windowed.keepRunning));
  replay_.Configure(windowed);
  auto windowedRunner = std::make_unique<engine::WindowedRunner>(windowed);
  engine::WindowedRunner& runner = *windowedRunner;
  MixRecording mix;
  if (!runner.Open(engine)) {
    err << "chompcity: the window could not open (is a display available? try --headless)\n";
    return 1;
  }
  replay_.Attach(engine);
  WatchMatchEnds(engine);
  if (!mix.Start(engine, options_.audioOut)) return 1;
  int status = runner.Run(engine);
  if (!mix.Finish()) return 1;
  if (status != 0) {
    err << "chompcity: the window could not open or the run failed (is a display available? try --headless)\n";
    return 1;
  }
  engine::Application::ReportQuit();
  if (options_.mode == RunMode::Screenshot) engine::Log::Info("Screenshot written to " + options_.screenshotFile);
  return replay_.End(0);
}

std::function<bool()> GameApp::NoteFirstFrame(std::function<bool()> keepRunning) const {
  // The runner asks after each frame it has shown; the first answer marks the
  // start-up's end. The steady clock's own reading lets a launcher time the
  // start from before the program was loaded.
  return [keepRunning = std::move(keepRunning), started = started_, shown = false]() mutable {
    if (!shown) {
      shown = true;
      const auto now = std::chrono::steady_clock::now();
      char line[160];
      std::snprintf(line, sizeof line, "First frame on screen %.1f ms after the program started (steady clock %.6f s)",
                    std::chrono::duration<double, std::milli>(now - started).count(),
                    std::chrono::duration<double>(now.time_since_epoch()).count());
      engine::Log::Info(line);
    }
    return !keepRunning || keepRunning();
  };
}

void GameApp::WatchMatchEnds(engine::Engine& engine) {
  // The replay is kept as each match ends, so a player who saw something odd
  // has it even if the window is killed afterwards.
  auto lastFinished = std::make_shared<uint64_t>(0);
  engine.loop().AddHook(engine::HookPoint::AfterLateUpdate, [this, lastFinished] {
    if (!Game::Exists()) return;
    Game* game = Game::Instance();
    if (!game->IsFinished || game->GetInstanceID() == *lastFinished) return;
    *lastFinished = game->GetInstanceID();
    replay_.MatchFinished();
  });
}
