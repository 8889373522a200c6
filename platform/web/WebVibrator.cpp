#include "platform/web/WebVibrator.h"

#include <emscripten.h>

#include <algorithm>

namespace platform {
namespace {
Vibrator* gCurrent = nullptr;
// What a phone's own short buzz lasts.
constexpr int kDefaultMs = 40;

// The browser's pattern starts with an on time; ours with an off time, so an
// on time of zero goes first. Strength has no meaning to the browser.
void Play(const std::vector<int>& onOff) {
  MAIN_THREAD_EM_ASM(
      {
        if (!navigator.vibrate) return;
        var times = [];
        for (var i = 0; i < $1; ++i) times.push(HEAP32[($0 >> 2) + i]);
        navigator.vibrate(times);
      },
      onOff.data(), static_cast<int>(onOff.size()));
}

}  // namespace

Vibrator& Vibrator::Current() {
  static WebVibrator web;
  return gCurrent ? *gCurrent : web;
}
void Vibrator::SetCurrent(Vibrator* vibrator) { gCurrent = vibrator; }

bool WebVibrator::HasVibrator() const {
  return MAIN_THREAD_EM_ASM_INT({ return typeof navigator !== 'undefined' && !!navigator.vibrate ? 1 : 0; }) != 0;
}

void WebVibrator::Vibrate(int milliseconds, float) {
  if (milliseconds > 0) Play({milliseconds});
}

void WebVibrator::VibratePattern(const std::vector<int>& pattern, float) {
  std::vector<int> onOff{0};
  for (int t : pattern) onOff.push_back(std::max(0, t));
  Play(onOff);
}

void WebVibrator::VibrateDefault() { Play({kDefaultMs}); }

}  // namespace platform
