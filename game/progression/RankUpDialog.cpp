/*
 * Plays the change of rank as one sequence: fade in, hold the old rank, slide it out, swap picture
 * and text, slide the new one in. Show only starts the sequence, which owns its copies of the
 * icons and names, so the caller need not keep them. Hide fades the dialog and does not stop a
 * running sequence.
 */
#include "game/progression/RankUpDialog.h"

#include "engine/core/Screen.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/match/LerpUtil.h"
#include "game/progression/SoundManager.h"

using engine::Vector3;

void RankUpDialog::Show(std::shared_ptr<engine::Sprite> prevIcon, std::shared_ptr<engine::Sprite> currentIcon,
                        std::string prevStr, std::string currentStr) {
  StartSequence(
      Play(this, std::move(prevIcon), std::move(currentIcon), std::move(prevStr), std::move(currentStr)));
}

void RankUpDialog::Hide() {
  if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
}

engine::Sequence RankUpDialog::Play(engine::Ref<RankUpDialog> self, std::shared_ptr<engine::Sprite> prevIcon,
                                    std::shared_ptr<engine::Sprite> currentIcon, std::string prevStr,
                                    std::string currentStr) {
  // A new rank is good news: after a loss it waits for the end panel.
  if (SoundManager::HoldsGoodNews()) co_await engine::Until{[] { return !SoundManager::HoldsGoodNews(); }};
  // The dialog can be destroyed during a wait, so self is tested again after each co_await.
  if (!self) co_return;
  if (self->canvasGroup) CanvasGroupExtensions::AnimShow(*self->canvasGroup, *self);
  if (!self->rankImage || !self->rankText) co_return;
  self->rankImage->sprite = prevIcon;
  self->rankText->SetText(prevStr);
  // OK takes no tap until the new rank has arrived.
  if (self->okButton) self->okButton->SetInteractable(false);
  co_await engine::Seconds{0.5};
  if (!self || !self->rankImage || !self->rankText) co_return;
  // Far enough to leave the screen whatever the dialog's width.
  const Vector3 d{0.75f * static_cast<float>(engine::Screen::width()), 0.0f, 0.0f};
  // Both resting places are read once, before anything moves, because the second slide must end
  // exactly there.
  const Vector3 imageStart = self->rankImage->transform().position();
  const Vector3 textStart = self->rankText->transform().position();
  auto place = [self](const Vector3& image, const Vector3& text) {
    if (!self || !self->rankImage || !self->rankText) return;
    self->rankImage->transform().SetPosition(image);
    self->rankText->transform().SetPosition(text);
  };
  // On a screen 1000 wide d is 750, so a picture resting at x 500 leaves towards -250, and the new
  // one comes in from 1250.
  co_await LerpUtil::LerpSignInOut(0.5f, [=](float t) {
    place(Vector3::Lerp(imageStart, imageStart - d, t), Vector3::Lerp(textStart, textStart - d, t));
  });
  if (!self || !self->rankImage || !self->rankText) co_return;
  // Swapped between the slides, while picture and text are still displaced by d.
  self->rankImage->sprite = currentIcon;
  self->rankText->SetText(currentStr);
  co_await LerpUtil::LerpSignInOut(0.5f, [=](float t) {
    place(Vector3::Lerp(imageStart + d, imageStart, t), Vector3::Lerp(textStart + d, textStart, t));
  });
  if (!self) co_return;
  if (self->okButton) self->okButton->SetInteractable(true);
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->RankUp);
}
