/*
 * Runs the star prompt from display to answer. SetUp wires the star and button events once; Show
 * resets the score and starts a short wait, and until isAvailable turns true the handlers return
 * without acting. A press starts selecting, sliding changes the score, and release passes it to
 * RateManager, which stores it and opens the next page. Postponing goes through RateManager too,
 * and both ways end in Hide.
 */
#include "framework/rate/RateDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/rate/RateManager.h"

namespace Orvane::Store::Rate {

void RateDialog::SetUp() {
  // A second pass would add every handler again, and one release would then be handled twice.
  if (setUp) return;
  setUp = true;
  engine::Object::DontDestroyOnLoad(&gameObject());
  // The handlers hold a Ref and test it, so an event arriving after the dialog is gone does
  // nothing.
  engine::Ref<RateDialog> self(this);
  for (auto& star : stars) {
    if (!star) continue;
    star->onPointerDown.Add([self](int i) { if (self) self->OnPointerDownAtStar(i); });
    star->onPointerEnter.Add([self](int i) { if (self) self->OnPointerEnterAtStar(i); });
    star->onPointerExit.Add([self](int i) { if (self) self->OnPointerExitAtStar(i); });
    star->onPointerUp.Add([self](int i) { if (self) self->OnPointerUpAtStar(i); });
  }
  if (background) background->onClick.Add([self] { if (self) self->PostponeToRate(); });
  if (postponeButton) postponeButton->onClick.Add([self] { if (self) self->PostponeToRate(); });
  SetRateScore(MinRateScore, false);
  UpdateCanvasScaler();
}

void RateDialog::UpdateCanvasScaler() {
  if (!canvas) return;
  // Orientation is taken at the time of the call; a square screen counts as landscape.
  canvas->referenceResolution =
      engine::Screen::width() < engine::Screen::height() ? engine::Vector2{900, 1600} : engine::Vector2{1600, 900};
}

void RateDialog::Show(const std::string& title) {
  gameObject().SetActive(true);
  if (titleLabel) titleLabel->SetText(title);
  isAvailable = false;
  isSelecting = false;
  SetRateScore(MinRateScore, false);
  // A wait left from an earlier Show would open input too soon: shown again after 0.3 s, the old
  // 0.5 s timer would fire only 0.2 s into the new display.
  if (waitTap) StopSequence(waitTap);
  engine::Ref<RateDialog> self(this);
  waitTap = ComponentExtensions::DoAfterSecondsRealtime(*this, waitTapDuration, [self] {
    if (self) self->isAvailable = true;
  });
  if (waitTapDuration <= 0) isAvailable = true;
}

void RateDialog::Hide() {
  isAvailable = false;
  isSelecting = false;
  gameObject().SetActive(false);
}

void RateDialog::SetRateScore(int rate, bool animate) {
  rateScore = std::clamp(rate, MinRateScore, MaxRateScore);
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    // Star i lights when i < rateScore, so a score of 3 lights indexes 0, 1 and 2.
    if (static_cast<int>(i) < rateScore) stars[i]->Activate(activeSprite, activeColor, animate);
    else stars[i]->Deactivate(inactiveSprite, inactiveColor);
  }
}

void RateDialog::PostponeToRate() {
  if (!isAvailable) return;
  // Score 0 sends no analytics event, but the change time is still stamped, which starts the
  // postpone interval.
  RateManager::Instance().SetState(RateState::Unrated, 0);
  Hide();
}

void RateDialog::OnPointerDownAtStar(int index) {
  if (!isAvailable) return;
  isSelecting = true;
  SetRateScore(index + 1);
}

void RateDialog::OnPointerEnterAtStar(int index) {
  if (!isAvailable || !isSelecting) return;
  SetRateScore(index + 1, true);
}

void RateDialog::OnPointerUpAtStar(int) {
  if (!isAvailable) return;
  isSelecting = false;
  // The star's index is not used; the score is the last one set. Pressing index 2 and sliding to
  // index 4 sends 5.
  RateManager::Instance().Rate(rateScore);
  Hide();
}

// Leaving a star keeps the score reached, so sliding through the gaps between stars does not reset
// it.
void RateDialog::OnPointerExitAtStar(int) {}

}  // namespace Orvane::Store::Rate
