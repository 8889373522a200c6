/*
 * Fades a canvas group in, holds it for 0.1 s, fades it out and starts again at once, until the
 * group is gone.
 */
#include "game/match/BlinkCanvas.h"

#include "game/match/LerpUtil.h"

void BlinkCanvas::Start() { StartSequence(Blink(GetComponent<engine::CanvasGroup>(), blinkInterval)); }

engine::Sequence BlinkCanvas::Blink(engine::Ref<engine::CanvasGroup> group, float interval) {
  while (group) {
    co_await LerpUtil::Lerp(interval, [group](float p) {
      if (group) group->alpha = p;
    });
    co_await engine::Seconds{0.1};
    co_await LerpUtil::Lerp(interval, [group](float p) {
      if (group) group->alpha = 1.0f - p;
    });
  }
}
