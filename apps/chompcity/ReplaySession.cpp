#include "apps/chompcity/ReplaySession.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>

#include "BuildSettings.h"
#include "apps/chompcity/DataSnapshot.h"
#include "apps/chompcity/TempFolder.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "platform/Clock.h"
#include "platform/RunClock.h"
#include "platform/DataDirectory.h"
#include "platform/FileSystem.h"

namespace {

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(platform::Clock::Current().Now().time_since_epoch())
      .count();
}

}  // namespace

ReplaySession::ReplaySession(CommandLineOptions& options) : options_(options) {}

ReplaySession::~ReplaySession() {
  // This body runs before the members are destroyed, so the global clock is replaced before clock_
  // frees the one it points to.
  if (clock_) platform::Clock::SetCurrent(nullptr);
  if (!tempFolder_.empty()) platform::FileSystem::Current().RemoveTree(tempFolder_);
}

bool ReplaySession::Prepare(std::ostream& err, const std::function<bool(const std::string&)>& sceneExists) {
  std::string error;
  replay_ = ReplayReader::Load(options_.replayFile, build_settings::kVersion, error);
  if (replay_ && !sceneExists(replay_->header.scene)) error = "it names an unknown scene '" + replay_->header.scene + "'";
  if (!replay_ || !error.empty()) {
    replay_.reset();
    err << "chompcity: replay refused: " << error << "\n";
    return false;
  }
  tempFolder_ = MakeTempFolder("chompcity-replay");
  if (tempFolder_.empty() || !DataSnapshot::Restore(tempFolder_, replay_->header.files)) {
    err << "chompcity: replay refused: its stored data cannot be unpacked into a temporary folder\n";
    return false;
  }
  const ReplayHeader& h = replay_->header;
  platform::DataDirectory::SetOverride(tempFolder_);
  options_.dataDir = tempFolder_;
  options_.seed = h.seed;
  if (h.stage > 0) options_.stage = h.stage;
  if (h.matches > 0) options_.matches = h.matches;
  options_.region = h.region;
  options_.scene = h.scene;
  // The scripted player that watches a replay (and writes its match lines)
  // decides as the one that drove the recording did.
  options_.noShopping = !h.shops;
  // In a window the scripted player of an autoplayed run is there again,
  // watching only (a replay drops its taps), as it was when recorded.
  if (options_.mode != RunMode::Headless) {
    if (options_.mode != RunMode::Screenshot) options_.mode = RunMode::Window;
    options_.autoplay = h.autoplay && h.window;
  }
  return true;
}

void ReplaySession::BeforeRun(const std::string& dataFolder) {
  dataFolder_ = dataFolder;
  if (IsReplay()) return;
  // Only windowed runs and --record keep a tape: a plain headless run (a
  // benchmark, a balance worker) should cost nothing extra per frame.
  if (options_.recordFile.empty() && options_.mode == RunMode::Headless) return;
  ReplayHeader h;
  h.version = build_settings::kVersion;
  h.seed = options_.seed.value_or(0);
  h.stage = options_.stage.value_or(0);
  h.matches = std::max(0, options_.matches);
  h.frames = std::max<int64_t>(0, options_.frames);
  h.window = options_.mode != RunMode::Headless;
  h.autoplay = options_.matches > 0 || options_.autoplay;
  h.shops = !options_.noShopping;
  h.region = options_.region;
  h.scene = options_.scene;
  h.startTimeMicros = NowMicros();
  h.files = DataSnapshot::Capture(dataFolder);
  replayHeader_ = std::move(h);
}

void ReplaySession::Attach(engine::Engine& engine) {
  engine::InputModule* input = engine.FindModule<engine::InputModule>();
  if (!input || attached_) return;
  attached_ = true;
  if (IsReplay()) {
    const ReplayHeader& h = replay_->header;
    engine::InputModule::ApplyScreenSize(h.screenWidth, h.screenHeight);
    input->PlayFrom(&replay_->tape);
    return;
  }
  if (!replayHeader_) return;
  replayHeader_->screenWidth = engine::Screen::width();
  replayHeader_->screenHeight = engine::Screen::height();
  if (replayHeader_->window) {
    // A person plays a window in real time; only its start-up was on the recorded clock.
    clock_.reset();
    platform::Clock::SetCurrent(nullptr);
  }
  recorder_.Start(*replayHeader_);
  engine.loop().AddHook(engine::HookPoint::AfterUpdate, [] { ReplayRecorder::NoteFrame(engine::Time::frameCount()); });
  recorder_.WriteOnCrash(platform::FileSystem::Join(dataFolder_, "logs"));
  input->RecordTo(&recorder_.tape());
}

void ReplaySession::Configure(engine::WindowedOptions& windowed) {
  if (IsReplay()) {
    const ReplayHeader& h = replay_->header;
    windowed.replayTape = &replay_->tape;
    windowed.replayWidth = h.screenWidth;
    windowed.replayHeight = h.screenHeight;
    windowed.window.width = h.screenWidth;
    windowed.window.height = h.screenHeight;
    // To the recorded run's end (a headless one has no frame lengths: it
    // stepped 1/30 s a frame), or to the frame a screenshot asks for.
    const int64_t toEnd = replay_->tape.endFrame() - engine::Time::frameCount();
    // With a tape ending at frame 900 and the count at 0, a request for 300 frames runs 300, while
    // 0 or 2000 runs 900.
    windowed.frames = static_cast<int>(windowed.frames > 0 ? std::min<int64_t>(windowed.frames, toEnd) : toEnd);
  } else if (replayHeader_) {
    windowed.recordTape = &recorder_.tape();
  }
}

void ReplaySession::StartClock() {
  // A headless recording keeps this clock to its end, as its replay does: from the start, in game time.
  if (IsReplay()) UseRunClock(replay_->header.startTimeMicros);
  else if (replayHeader_) UseRunClock(replayHeader_->startTimeMicros);
}

void ReplaySession::UseRunClock(int64_t startMicros) {
  const platform::DateTime start{std::chrono::duration_cast<platform::DateTime::duration>(
      std::chrono::microseconds(startMicros))};
  // The clock gets a function instead of a fixed time, so it can follow the engine's unscaled time
  // as the run advances.
  clock_ = std::make_unique<platform::RunClock>(start, [] { return engine::Time::unscaledTimeAsDouble(); });
  platform::Clock::SetCurrent(clock_.get());
}

bool ReplaySession::ReachedEnd() const {
  return IsReplay() && engine::Time::frameCount() >= replay_->tape.endFrame();
}

void ReplaySession::MatchFinished() {
  // The file name is fixed when recording starts, so each finished match replaces this run's one
  // file with a longer replay.
  if (!IsReplay() && replayHeader_ && replayHeader_->window) recorder_.Keep(dataFolder_, engine::Time::frameCount());
}

int ReplaySession::End(int status) {
  // Without a completed Attach the recorder was never started and has neither header nor name to
  // save.
  if (IsReplay() || !replayHeader_ || !attached_) return status;
  const int64_t endFrame = engine::Time::frameCount();
  if (replayHeader_->window) recorder_.Keep(dataFolder_, endFrame);
  if (!options_.recordFile.empty() && !recorder_.Save(options_.recordFile, endFrame)) {
    engine::Log::Error("The replay could not be written to " + options_.recordFile + ".");
    // A failed save turns status 0 into 1, but an earlier failure such as 2 is passed on
    // unchanged.
    return status == 0 ? 1 : status;
  }
  if (!options_.recordFile.empty()) engine::Log::Info("Replay written to " + options_.recordFile);
  return status;
}
