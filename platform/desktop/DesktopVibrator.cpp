/*
 * Turns vibration requests into controller rumble through SDL. Single buzzes run directly on the
 * caller's thread, while a pattern becomes timed steps in a queue that a worker, started by the
 * first pattern, plays when each falls due. The mutex guards the queue and the stop flag, and the
 * condition variable wakes the worker when either changes.
 */
#include "platform/desktop/DesktopVibrator.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

Vibrator* gCurrent = nullptr;

DesktopVibrator& Desktop() {
  static DesktopVibrator vibrator;
  return vibrator;
}

// The first attached controller that has a rumble motor, or null. SDL
// counts opens, so the handle we take here is released at once and the
// window's own handle keeps the controller open.
bool Rumble(int milliseconds, float strength) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  // Out-of-range strengths are clamped before scaling, since the cast could not hold them; 0.5
  // gives 32767.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    if (!pad) continue;
    bool ok = SDL_GameControllerHasRumble(pad) &&
              SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(std::max(0, milliseconds))) == 0;
    SDL_GameControllerClose(pad);
    if (ok) return true;
  }
  return false;
}

}  // namespace

Vibrator& Vibrator::Current() { return gCurrent ? *gCurrent : Desktop(); }
void Vibrator::SetCurrent(Vibrator* vibrator) { gCurrent = vibrator; }

DesktopVibrator::~DesktopVibrator() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so the worker cannot miss it between testing the flag and starting to
    // wait.
    stopping_ = true;
    steps_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool DesktopVibrator::HasVibrator() const {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* pad = SDL_GameControllerOpen(i);
    bool rumbles = pad && SDL_GameControllerHasRumble(pad);
    if (pad) SDL_GameControllerClose(pad);
    if (rumbles) return true;
  }
  return false;
}

void DesktopVibrator::Vibrate(int milliseconds, float strength) { Rumble(milliseconds, strength); }

void DesktopVibrator::VibrateDefault() { Rumble(400, 1.0f); }

// Even entries are pauses and odd ones are buzzes. {0, 100, 50, 200} queued at time T gives a 100
// ms step at T and a 200 ms step at T + 150 ms.
void DesktopVibrator::VibratePattern(const std::vector<int>& pattern, float strength) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  auto at = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < pattern.size(); ++i) {
    int ms = std::max(0, pattern[i]);
    if (i % 2 == 1) {
      // Two patterns may overlap; the queue stays in time order.
      auto pos = std::upper_bound(steps_.begin(), steps_.end(), at,
                                  [](const auto& t, const Step& s) { return t < s.at; });
      steps_.insert(pos, Step{at, ms, strength});
    }
    at += std::chrono::milliseconds(ms);
  }
  EnsureWorker();
  wake_.notify_all();
}

void DesktopVibrator::EnsureWorker() {
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
}

void DesktopVibrator::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (steps_.empty()) {
      wake_.wait(lock);
      continue;
    }
    Step next = steps_.front();
    // True means the plan changed before the step was due: stopping, an emptied queue or an
    // earlier step. The loop then looks at the front again; false means the step's time has come.
    if (wake_.wait_until(lock, next.at, [this, &next] { return stopping_ || steps_.empty() || steps_.front().at < next.at; })) {
      continue;
    }
    steps_.pop_front();
    // Released during the SDL call so that queueing a pattern does not wait for the controller.
    lock.unlock();
    Rumble(next.milliseconds, next.strength);
    lock.lock();
  }
}

}  // namespace platform
