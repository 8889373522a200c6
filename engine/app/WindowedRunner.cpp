/*
 * Drives the engine from an SDL window. Run opens the window, loads the scene and hands FrameLoop
 * its callbacks; each LoopStep then makes zero or more calls to Frame, which pumps events into the
 * InputModule, runs the engine and swaps. Closing travels back through closed_ and
 * Application::Quit, which Frame turns into its return value. Step lengths and the frame count
 * come from the options, the clock or a tape, so play, recording, replay and screenshots share one
 * path. PumpEvents and UpdateScreen use window_ unchecked, so Open must have succeeded first.
 */
#include "engine/app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/app/PngWriter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputTape.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A key not listed becomes None, and PumpEvents still queues it as that.
KeyCode MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key reads as Escape
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_F11: return KeyCode::F11;
    case SDLK_F12: return KeyCode::F12;
    default: return KeyCode::None;
  }
}

}  // namespace

WindowedRunner::WindowedRunner(WindowedOptions options) : options_(std::move(options)) {}

// Pads are closed before the subsystem they belong to shuts down. The GL objects are released in
// this body because window_, and the context with it, is destroyed only after the body ends.
// Comparing pointers first keeps backend_ from being used once the engine no longer holds that
// module.
WindowedRunner::~WindowedRunner() {
  for (void* pad : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
  controllers_.clear();
  if (controllersOn_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The engine may outlive us; its GL backend must not outlive our context.
  if (backend_ && Engine::HasCurrent() && Engine::Current().FindModule<GlRenderBackend>() == backend_) {
    backend_->ReleaseGl();
  }
}

// Returns at once when the window is already up, so Run and Frame can both call it. Each failure
// leaves window_ null, so a later call starts over.
bool WindowedRunner::Open(Engine& engine) {
  if (window_) return true;
  window_ = Window::Open(options_.window);
  if (!window_) return false;
  auto backend = std::make_unique<GlRenderBackend>(
      [w = window_.get()](int& width, int& height) { w->DrawableSize(width, height); }, options_.window.msaa,
      options_.window.worldScale);
  if (!backend->ok()) {
    Log::Error("The GL shaders did not build; no window drawing.");
    // GL objects go while their context still exists; resetting the window destroys it.
    backend->ReleaseGl();
    window_.reset();
    return false;
  }
  engine.app().batchMode = false;
  // Controllers are a bonus: without the subsystem the game plays as before.
  controllersOn_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Modules the engine already has are kept. The engine owns the backend from here on, and
  // backend_ is only a borrowed pointer to it.
  if (!engine.FindModule<InputModule>()) engine.AddModule(std::make_unique<InputModule>());
  if (!engine.FindModule<EventSystem>()) engine.AddModule(std::make_unique<EventSystem>());
  backend_ = &engine.AddModule(std::move(backend));
  if (!engine.FindModule<AudioMixer>()) engine.AddModule(std::make_unique<AudioMixer>(options_.audio));
  UpdateScreen();
  return true;
}

void WindowedRunner::UpdateScreen() {
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  // Noted before the replay branch returns, so that the size check at the end of PumpEvents
  // compares against the real window and does not lay out again every frame.
  laidOutWidth_ = w;
  laidOutHeight_ = h;
  // A replay keeps the screen it was recorded on, whatever the window does.
  if (options_.replayTape && options_.replayWidth > 0 && options_.replayHeight > 0) {
    InputModule::ApplyScreenSize(options_.replayWidth, options_.replayHeight);
    return;
  }
  // A square window counts as landscape, since portrait needs h to be greater than w.
  Screen::SetSize(w, h);
  Screen::SetDeviceOrientation(h > w ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft);
}

void WindowedRunner::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(pad);
}

void WindowedRunner::CloseController(int instanceId) {
  // SDL names a removed pad by instance id, not by the device index it was opened with, so each
  // open handle is asked for its id. The match is closed just before its entry is erased; an id
  // that was never opened matches nothing.
  std::erase_if(controllers_, [instanceId](void* p) {
    auto* pad = static_cast<SDL_GameController*>(p);
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != instanceId) return false;
    SDL_GameControllerClose(pad);
    return true;
  });
}

void WindowedRunner::PumpEvents(Engine& engine) {
  InputModule* input = engine.FindModule<InputModule>();
  int ww = 1, wh = 1, dw = 1, dh = 1;
  window_->WindowSize(ww, wh);
  window_->DrawableSize(dw, dh);
  // Window points to drawable pixels, origin at the bottom left.
  auto toPixels = [&](float x, float y) {
    // The max guards against dividing by a zero-sized window. With 540x960 points over 1080x1920
    // pixels both scales are 2, so a click at (10, 20) becomes (20, 1880).
    float sx = static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    return Vector2{x * sx, static_cast<float>(dh) - y * sy};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
        // A browser tab that is hidden reads as minimised, shown again as restored.
        if ((e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) && !minimised_) {
          // The flag lets only a change through: a HIDDEN that follows a MINIMIZED queues no
          // second focus event.
          minimised_ = true;
          if (input) input->QueueFocus(true);
        }
        if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
             e.window.event == SDL_WINDOWEVENT_SHOWN) &&
            minimised_) {
          minimised_ = false;
          if (input) input->QueueFocus(false);
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          closed_ = true;
          Application::Quit();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id. They are skipped here because
        // the finger cases below deliver them, and one tap would otherwise arrive twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && input) {
          input->QueuePointerDown(InputModule::kMousePointer, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && input) {
          input->QueuePointerUp(InputModule::kMousePointer, toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && input) {
          Vector2 p = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
          if (e.motion.state & SDL_BUTTON_LMASK) input->QueuePointerMove(InputModule::kMousePointer, p);
          else input->QueueHover(p);
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (input) {
          // Finger ids are opaque; fold them into small numbers.
          int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
          // Finger positions run from 0 to 1 across the window, so they scale straight to pixels:
          // y 0.25 on a 960 pixel height gives 720 from the bottom.
          Vector2 p{e.tfinger.x * static_cast<float>(dw), (1.0f - e.tfinger.y) * static_cast<float>(dh)};
          if (e.type == SDL_FINGERDOWN) input->QueuePointerDown(id, p);
          else if (e.type == SDL_FINGERUP) input->QueuePointerUp(id, p);
          else input->QueuePointerMove(id, p);
        }
        break;
      case SDL_KEYDOWN:
        // A key that steers the replay stops here and is not queued as a press for the game.
        if (options_.replayTape && !e.key.repeat && HandleReplayKey(e.key.keysym.sym)) break;
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          window_->SetFullscreen(!window_->isFullscreen());
          UpdateScreen();
        }
        // Auto-repeat is dropped, so a held key counts as one press. Backspace alone gets a
        // release and a new press for each repeat.
        if (input && !e.key.repeat) input->QueueKeyDown(MapKey(e.key.keysym.sym));
        else if (input && MapKey(e.key.keysym.sym) == KeyCode::Backspace) {
          input->QueueKeyUp(KeyCode::Backspace);  // held backspace keeps deleting
          input->QueueKeyDown(KeyCode::Backspace);
        }
        break;
      case SDL_KEYUP:
        if (input) input->QueueKeyUp(MapKey(e.key.keysym.sym));
        break;
      case SDL_CONTROLLERDEVICEADDED:
        OpenController(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // The controller's back button is the phone's back key.
        if (input && e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
          if (e.type == SDL_CONTROLLERBUTTONDOWN) input->QueueKeyDown(KeyCode::Escape);
          else input->QueueKeyUp(KeyCode::Escape);
        }
        break;
      case SDL_TEXTINPUT:
        if (input) input->QueueText(e.text.text);
        break;
      default:
        break;
    }
  }
  // Without a window manager a toggle or resize may send no size event, or
  // send it before the drawable has its new size: the size itself decides.
  window_->DrawableSize(dw, dh);
  if (dw != laidOutWidth_ || dh != laidOutHeight_) UpdateScreen();
}

// The speed is the number of tape frames LoopStep runs per turn. Choosing one while paused does
// not resume.
bool WindowedRunner::HandleReplayKey(int sym) {
  switch (sym) {
    case SDLK_SPACE:
      replayPaused_ = !replayPaused_;
      return true;
    case SDLK_1:
      replaySpeed_ = 1;
      return true;
    case SDLK_4:
      replaySpeed_ = 4;
      return true;
    default:
      return false;
  }
}

bool WindowedRunner::Frame(Engine& engine, double seconds) {
  if (!Open(engine)) return false;
  PumpEvents(engine);
  engine.RunFrame(seconds);
  // Read before the swap, because GL leaves the back buffer undefined after it.
  if (capture_) {
    pixels_ = backend_->ReadPixels(shotWidth_, shotHeight_);
    capture_ = false;
  }
  window_->Swap();
  // A quit that arrives during the frame is reported only here, after that frame has been run and
  // shown.
  return !closed_ && !Application::isQuitRequested();
}

bool WindowedRunner::SaveScreenshot(const std::string& path) {
  if (pixels_.empty()) return false;
  return PngWriter::WriteRgba(path, shotWidth_, shotHeight_, pixels_);
}

int WindowedRunner::drawCallsLastFrame() const { return backend_ ? backend_->drawCallsLastFrame() : 0; }

// A tape's lengths win over the fixed step, and a screenshot run is always fixed. Real time is
// capped, so after a 2 s stall the game moves on by only 0.25 s.
double WindowedRunner::NextFrameTime(Clock::time_point start, Clock::time_point last, int64_t frame) const {
  constexpr double kStep = 1.0 / 30.0;
  if (options_.replayTape) return options_.replayTape->FrameTime(static_cast<size_t>(frame), kStep);
  if (options_.fixedTimestep || !options_.screenshotPath.empty()) return kStep;
  return std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, 0.25);
}

// An explicit count beats the tape's length. A screenshot run without one takes 60 frames, which
// is 2 s of game time at the fixed step; 0 means no limit.
int64_t WindowedRunner::FramesToRun() const {
  if (options_.frames > 0) return options_.frames;
  if (options_.replayTape) return static_cast<int64_t>(options_.replayTape->frameTimes().size());
  return options_.screenshotPath.empty() ? 0 : 60;
}

int WindowedRunner::Run(Engine& engine) {
  if (!Open(engine)) return 1;
  if (!options_.scene.empty() && !engine.scenes().LoadSceneNow(options_.scene)) return 1;
  frames_ = FramesToRun();
  // Taken after the scene has loaded, so the load time does not count towards the first step.
  last_ = Clock::now();
  // Only the runner and the engine are reached from the loop: in the browser
  // this call never returns, and what lives on the caller's stack is gone.
  Engine* running = &engine;
  FrameLoop::Run({[this, running] { return LoopStep(*running); }, [this] { return NextPeriod(); },
                  [this] { status_ = Finish(); }});
  return status_;
}

bool WindowedRunner::LoopStep(Engine& engine) {
  const bool shot = !options_.screenshotPath.empty();
  const auto start = Clock::now();
  // Replay speed 4 runs four tape frames in one turn, each with its own recorded length, so
  // playback is faster but the steps stay the same.
  const int batch = options_.replayTape ? (replayPaused_ ? 0 : replaySpeed_) : 1;
  lastBatch_ = batch;
  bool going = true;
  if (batch == 0) {
    PumpEvents(engine);  // a paused replay still hears its keys and the close button
    going = !closed_ && !Application::isQuitRequested();
  }
  // The limit is checked inside the batch too: with frames_ at 10 and frame_ at 8, a batch of four
  // stops after frames 8 and 9.
  for (int i = 0; i < batch && going && (frames_ <= 0 || frame_ < frames_); ++i, ++frame_) {
    const double dt = NextFrameTime(start, last_, frame_);
    if (options_.recordTape) options_.recordTape->AddFrameTime(dt);
    // Only the last frame is read back: with 60 frames, the one where frame_ is 59.
    capture_ = shot && frame_ + 1 == frames_;
    going = Frame(engine, dt);
  }
  // The start of this turn, not its end, so the next step also covers this turn's work and wait.
  last_ = start;
  if (!going || (frames_ > 0 && frame_ >= frames_)) return false;
  return !options_.keepRunning || options_.keepRunning();
}

// Zero means no wait. Being minimised overrides the target rate with ten turns a second, and a
// paused replay polls its keys about 33 times a second; otherwise 60 fps gives about 16.7 ms.
double WindowedRunner::NextPeriod() const {
  const int fps = Application::targetFrameRate();
  if (!options_.pace || !options_.screenshotPath.empty()) return 0;
  if (minimised_) return 0.1;
  if (lastBatch_ == 0) return 0.03;
  return fps > 0 ? 1.0 / fps : 0;
}

int WindowedRunner::Finish() {
  Application::ReportQuit();
  // If the run ended before its last frame, nothing was captured and this gives status 1.
  if (!options_.screenshotPath.empty() && !SaveScreenshot(options_.screenshotPath)) return 1;
  return 0;
}

}  // namespace engine
