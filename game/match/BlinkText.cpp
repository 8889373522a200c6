/*
 * Fades a text up to max opacity, holds it for 0.1 s, fades it down to min and repeats without a
 * pause there.
 */
#include "game/match/BlinkText.h"

#include "engine/math/Mathf.h"
#include "game/match/LerpUtil.h"

void BlinkText::Start() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text) return;
  // Colour, range and interval are copied here, so changing the fields later does not affect the
  // running blink.
  StartSequence(Blink(text, text->color(), min, max, blinkInterval));
}

engine::Sequence BlinkText::Blink(engine::Ref<engine::Text> text, engine::Color c, float min, float max,
                                  float interval) {
  auto apply = [text, c](float opacity) {
    if (text) text->SetColor(c.WithAlpha(opacity));
  };
  while (text) {
    co_await LerpUtil::Lerp(interval, [apply, min, max](float p) { apply(engine::Mathf::Lerp(min, max, p)); });
    co_await engine::Seconds{0.1};
    co_await LerpUtil::Lerp(interval, [apply, min, max](float p) { apply(engine::Mathf::Lerp(max, min, p)); });
  }
}
