/*
 * Runs a countdown as one sequence: the numbers, then the final word at full opacity, then the
 * callback, then a half-second fade of word and glow. The callback comes before that fade, so its
 * work starts while the word is still on screen.
 */
#include "game/match/CountDown.h"

#include "game/match/Easing.h"
#include "game/match/LerpUtil.h"

void CountDown::CountDownStart(int sec, std::string finish, float interval, std::function<void()> onComplete) {
  StartSequence(Run(this, sec, std::move(finish), interval, std::move(onComplete)));
}

void CountDown::SetBacklight(bool on, float alpha) {
  if (!backlightImage) return;
  backlightImage->gameObject().SetActive(on);
  backlightImage->SetColor(engine::Color::white().WithAlpha(alpha));
}

engine::Sequence CountDown::Run(engine::Ref<CountDown> self, int sec, std::string finish, float interval,
                                std::function<void()> onComplete) {
  if (!self || !self->countDownText) co_return;
  engine::Ref<engine::Text> text = self->countDownText;
  text->SetText("");
  self->SetBacklight(false, 1.0f);
  engine::Color c = text->color().WithAlpha(1.0f);
  text->SetColor(c);
  // With sec at 0 or below no number is shown and the final word comes at once.
  for (int n = sec; n >= 1; --n) {
    if (text) text->SetText(std::to_string(n));
    if (sec >= 6) {
      co_await engine::Seconds{interval};
    } else {
      // The number fades slowly at first: halfway through the interval its opacity is still about
      // 0.71.
      co_await LerpUtil::Lerp(interval, [text, c](float p) {
        if (text) text->SetColor(c.WithAlpha(1.0f - Easing::SineIn(p, 1.0f)));
      });
    }
  }
  if (text) {
    text->SetText(finish);
    // Restores the opacity that the last number's fade took away.
    text->SetColor(c);
  }
  if (onComplete) onComplete();
  if (!self) co_return;
  if (sec <= 4) self->SetBacklight(true, 1.0f);
  co_await LerpUtil::Lerp(0.5f, [self, text, c](float t) {
    float alpha = 1.0f - t * t;
    if (text) text->SetColor(c.WithAlpha(alpha));
    if (self && self->backlightImage && self->backlightImage->gameObject().activeSelf())
      self->backlightImage->SetColor(engine::Color::white().WithAlpha(alpha));
  });
}
