#include "apps/chompcity/GameApp.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <random>

#include "engine/app/HeadlessRunner.h"
#include "engine/app/ShowcaseScene.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/core/RuntimeInitializer.h"
#include "game/autopilot/ScriptedPlayer.h"
#include "game/match/Game.h"
#include "game/scene/ConsentDialogTemplate.h"
#include "game/scene/GameScenes.h"
#include "game/scene/RateDialogTemplate.h"
#include "framework/storage/DataCommands.h"
#include "platform/DataDirectory.h"
#include "platform/DesktopLocalNotifications.h"
#include "platform/DesktopRemoteConfig.h"
#include "platform/DeviceLocale.h"
#include "platform/Preferences.h"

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
  platform::DesktopRemoteConfig::SetAddressOverride(options_.remoteConfigUrl);
  // On the desktop the outside analytics services are local stand-in files,
  // so every build sends to them: a development run shows exactly what a
  // release would send, and nothing leaves the machine.
  Orvane::Analytics::AnalyticsManager::Install(Orvane::Analytics::AnalyticsManager::CreateForRelease());
  if (options_.mode == RunMode::Headless) {
    quietNotifications_ = std::make_unique<platform::DesktopLocalNotifications>(false);
    platform::LocalNotificationService::SetCurrent(quietNotifications_.get());
  }
  ConsentDialogTemplate::Install();
  RateDialogTemplate::Install();
}

void GameApp::SetUpLogging() {
  engine::Log::SetLevel(options_.logLevel);
  if (!options_.dataDir.empty()) platform::DataDirectory::SetOverride(options_.dataDir);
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
  SetUpLogging();
  switch (options_.mode) {
    case RunMode::Headless:
      return RunHeadless(out, err);
    case RunMode::DataShow: {
      engine::Engine engine(0);
      PreferencesSession prefs;
      return Orvane::DataCommands::RunDataShow(options_.raw, out);
    }
    case RunMode::DataReset: {
      engine::Engine engine(0);
      PreferencesSession prefs;
      return Orvane::DataCommands::RunDataReset(options_.yes, out, err);
    }
    default:
      return RunWindow(out, err);
  }
}

bool GameApp::StartUp(std::ostream& err) {
  SetUpServices();
  Orvane::RuntimeInitializer::InitializeBeforeSceneLoad();
  GameScenes::Register();
  engine::RegisterShowcaseScene();
  if (engine::SceneManager::HasScene(options_.scene)) return true;
  err << "chompcity: unknown scene '" << options_.scene << "'\n" << CommandLine::Usage();
  return false;
}

int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
  engine::Engine engine(SeedOrRandom(options_.seed));
  engine.app().persistentDataPath = platform::DataDirectory::Path();
  engine::HeadlessRunner runner(engine);
  PreferencesSession prefs;
  if (!StartUp(err)) return 2;
  if (options_.stage) Game::ForcedStage = *options_.stage;
  if (options_.matches > 0) return RunMatches(engine, runner, out);
  engine.scenes().LoadSceneNow(options_.scene);
  engine::HeadlessRunSummary summary = runner.Run(options_.frames > 0 ? options_.frames : 300);
  engine::Application::ReportQuit();
  char line[160];
  std::snprintf(line, sizeof line, "frames=%lld fixedSteps=%lld gameTime=%.2f",
                static_cast<long long>(summary.frames), static_cast<long long>(summary.fixedSteps),
                summary.gameTime);
  out << line << "\n";
  engine::Log::Info(line);
  return 0;
}

void GameApp::StartScriptedPlayer() {
  if (options_.stage) Game::ForcedStage = *options_.stage;
  engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
  host->SetActive(false);
  host->AddComponent<ScriptedPlayer>()->seed = options_.seed.value_or(0);
  host->SetActive(true);
}

int GameApp::RunMatches(engine::Engine& engine, engine::HeadlessRunner& runner, std::ostream& out) {
  engine::GameObject* host = engine::GameObject::Create("ScriptedPlayer");
  host->SetActive(false);
  auto* pilot = host->AddComponent<ScriptedPlayer>();
  pilot->seed = options_.seed.value_or(0);
  bool json = options_.reportJson;
  pilot->onReport = [json, &out](const MatchReport& report) {
    engine::Log::Info("Match " + std::to_string(report.match) + " finished: " + (report.clear ? "clear" : "over"));
    if (json) out << report.ToJson() << std::endl;
  };
  host->SetActive(true);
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

int GameApp::RunWindow(std::ostream&, std::ostream& err) {
  engine::Engine engine(SeedOrRandom(options_.seed));
  engine.app().persistentDataPath = platform::DataDirectory::Path();
  PreferencesSession prefs;
  if (!StartUp(err)) return 2;
  engine::WindowedOptions windowed;
  windowed.scene = options_.scene;
  if (options_.mode == RunMode::Screenshot) {
    windowed.screenshotPath = options_.screenshotFile;
    windowed.frames = options_.frames > 0 ? static_cast<int>(options_.frames) : 60;
    // A screenshot steps fixed frames, so the same build draws the same picture.
    windowed.fixedTimestep = true;
    windowed.audio = false;
  } else if (options_.frames > 0) {
    windowed.frames = static_cast<int>(options_.frames);
  }
  if (options_.autoplay) StartScriptedPlayer();
  engine::WindowedRunner runner(windowed);
  int status = runner.Run(engine);
  if (status != 0) {
    err << "chompcity: the window could not open or the run failed (is a display available? try --headless)\n";
    return 1;
  }
  engine::Application::ReportQuit();
  if (options_.mode == RunMode::Screenshot) engine::Log::Info("Screenshot written to " + options_.screenshotFile);
  return 0;
}
