#include "engine/app/FrameLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

namespace engine {
namespace {

// The page's display refresh comes at 60 Hz or more; a frame is run once its
// period has nearly passed, so a 30 fps game takes every second one. The
// slack keeps a 16.7 ms refresh from missing a 33.3 ms period by a hair.
constexpr double kSlackMs = 4.0;

struct Loop {
  FrameLoop::Steps steps;
  double lastMs = -1e9;
};

void Finish(Loop* loop) {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_cancel_main_loop();
  loop->steps.done();
  delete loop;
}

void OnAnimationFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double now = emscripten_get_now();
  const double periodMs = loop->steps.period() * 1000.0;
  if (periodMs > 0 && now - loop->lastMs < periodMs - kSlackMs) return;
  loop->lastMs = now;
  const bool going = loop->steps.frame();
  // The page counts frames (its loading bar goes at the first; tests and the
  // benchmark read the count).
  EM_ASM({
    if (Module.chompOnFrame) Module.chompOnFrame();
  });
  if (!going) Finish(loop);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* arg) {
  // A hidden tab runs no frames: one frame now lets the game see the pause
  // (and stop its sound) while hidden, not only once it is shown again.
  if (!e || !e->hidden) return EM_FALSE;
  auto* loop = static_cast<Loop*>(arg);
  if (!loop->steps.frame()) Finish(loop);
  return EM_FALSE;
}

}  // namespace

void FrameLoop::Run(Steps steps) {
  // Owned by the page's loop from here on; the caller's stack does not survive.
  auto* loop = new Loop{std::move(steps)};
  emscripten_set_visibilitychange_callback(loop, EM_FALSE, &OnVisibility);
  emscripten_set_main_loop_arg(&OnAnimationFrame, loop, 0, 1);
}

}  // namespace engine
