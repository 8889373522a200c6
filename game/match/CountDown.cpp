/*
 * Runs a countdown as a sequence on the component: one number per interval, then the final word,
 * the callback and a half-second fade. The starting length alone decides how numbers look and
 * sound, and a finished match silences and blanks them without stopping the count.
 */
#include "game/match/CountDown.h"

#include "game/match/Easing.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/progression/SoundManager.h"

namespace {
// A long countdown ticks only over its last seconds: ten ticks nag, five build up.
constexpr int kTickedSeconds = 5;
}  // namespace

void CountDown::CountDownStart(int sec, std::string finish, float interval, std::function<void()> onComplete) {
  StartSequence(Run(this, sec, std::move(finish), interval, std::move(onComplete)));
}

// From 10, the numbers 10 to 6 are silent and 5 to 1 tick; from 3, each number beeps.
void CountDown::Beep(int sec, int n) {
  SoundManager* sound = SoundManager::Find();
  if (!sound) return;
  if (sec <= 5) SoundManager::Play(sound->CountBeep);
  else if (n <= kTickedSeconds) SoundManager::Play(sound->CountTick);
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
  // Full opacity is forced because an earlier run's closing fade leaves the text transparent.
  engine::Color c = text->color().WithAlpha(1.0f);
  text->SetColor(c);
  for (int n = sec; n >= 1; --n) {
    // After a death the closing countdown runs on unseen and unheard: its
    // number has no place beside GAME OVER.
    const bool over = Game::Exists() && Game::Instance()->IsFinished;
    if (text) text->SetText(over ? std::string() : std::to_string(n));
    self->number_ = n;
    if (!over) Beep(sec, n);
    if (sec >= 6) {
      co_await engine::Seconds{interval};
    } else {
      co_await LerpUtil::Lerp(interval, [text, c](float p) {
        if (text) text->SetColor(c.WithAlpha(1.0f - Easing::SineIn(p, 1.0f)));
      });
    }
  }
  if (!self) co_return;
  self->number_ = 0;
  if (text) {
    text->SetText(finish);
    // The fade of a short countdown has just hidden the text, so the final word needs its opacity
    // back.
    text->SetColor(c);
  }
  if (SoundManager* sound = SoundManager::Find(); sound && !finish.empty()) SoundManager::Play(sound->CountGo);
  // Called as the final word appears, not after its fade. The callback may remove this component,
  // hence the check that follows.
  if (onComplete) onComplete();
  if (!self) co_return;
  if (sec <= 4) self->SetBacklight(true, 1.0f);
  co_await LerpUtil::Lerp(0.5f, [self, text, c](float t) {
    // Fades slowly at first: halfway through, alpha is still 0.75.
    float alpha = 1.0f - t * t;
    if (text) text->SetColor(c.WithAlpha(alpha));
    if (self && self->backlightImage && self->backlightImage->gameObject().activeSelf())
      self->backlightImage->SetColor(engine::Color::white().WithAlpha(alpha));
  });
}
