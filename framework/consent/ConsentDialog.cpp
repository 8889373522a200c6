/*
 * Shows, hides and fades the parts of the consent overlay. A fade sets its starting state at once,
 * then hands DoOnEveryUpdate a step that moves the alpha and a final action that fixes the end
 * state. These callbacks hold Refs and test them before use, because the objects may be destroyed
 * while a fade is pending. The spinner runs separately, as a repeating sequence whose handle also
 * tells whether it is showing.
 */
#include "framework/consent/ConsentDialog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ComponentExtensions.h"

namespace Orvane::Consent {
namespace {
// Progress of a fade from 0 to 1: 0.5 s into 2 s gives 0.25, and a time past the end gives 1. A
// duration of zero counts as finished, which also avoids dividing by it.
float Clamped(float t, float duration) { return duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f; }
}  // namespace

engine::Button* ConsentDialog::PlivacyPolicyButton() const { return plivacyPolicyButton.Get(); }
engine::Button* ConsentDialog::AcceptButton() const { return acceptButton.Get(); }
engine::Button* ConsentDialog::DeclineButton() const { return declineButton.Get(); }

engine::Vector2 ConsentDialog::ReferenceResolutionFor(int width, int height) {
  if (width < height) return ReferenceResolutionForPortrait;
  if (width == height) return ReferenceResolutionForSquare;
  return ReferenceResolutionForLandscape;
}

void ConsentDialog::Start() { SetUp(); }

void ConsentDialog::SetUp() {
  // Both the template and Start call this. Without the flag, a later Start would hide a panel or
  // spinner that had been shown in the meantime.
  if (setUp) return;
  setUp = true;
  engine::Object::DontDestroyOnLoad(&gameObject());
  if (scaler) scaler->referenceResolution = ReferenceResolutionFor(engine::Screen::width(), engine::Screen::height());
  HideDialog(0);
  HideIndicator();
}

void ConsentDialog::SetButtonsInteractable(bool value) {
  if (plivacyPolicyButton) plivacyPolicyButton->SetInteractable(value);
  if (acceptButton) acceptButton->SetInteractable(value);
  if (declineButton) declineButton->SetInteractable(value);
}

void ConsentDialog::ShowBackgrond(float duration) {
  if (!background) return;
  background->gameObject().SetActive(true);
  background->alpha = 0;
  engine::Ref<engine::CanvasGroup> group = background;
  ComponentExtensions::DoOnEveryUpdate(
      *this, duration, [group, duration](float t) { if (group) group->alpha = Clamped(t, duration); },
      [group] { if (group) group->alpha = 1; });
}

void ConsentDialog::HideBackground(float duration, bool destroys) {
  if (!background) return;
  // Starts from fully opaque whatever the alpha was; with a duration of 2 s, it is at 0.75 after
  // 0.5 s.
  background->alpha = 1;
  engine::Ref<engine::CanvasGroup> group = background;
  engine::Ref<ConsentDialog> self(this);
  ComponentExtensions::DoOnEveryUpdate(
      *this, duration, [group, duration](float t) { if (group) group->alpha = 1 - Clamped(t, duration); },
      [group, self, destroys] {
        if (group) {
          group->alpha = 0;
          group->gameObject().SetActive(false);
        }
        // Comes last because it takes the whole dialog with it, not just the background.
        if (destroys && self) engine::Object::Destroy(&self->gameObject());
      });
}

void ConsentDialog::ShowDialog(float duration) {
  if (!dialog) return;
  dialog->gameObject().SetActive(true);
  dialog->alpha = 0;
  // Keeps the buttons off until the final action turns them on, so a half-faded panel cannot be
  // answered.
  SetButtonsInteractable(false);
  engine::Ref<engine::CanvasGroup> group = dialog;
  engine::Ref<ConsentDialog> self(this);
  ComponentExtensions::DoOnEveryUpdate(
      *this, duration, [group, duration](float t) { if (group) group->alpha = Clamped(t, duration); },
      [group, self] {
        if (group) group->alpha = 1;
        if (self) self->SetButtonsInteractable(true);
      });
}

void ConsentDialog::HideDialog(float duration) {
  if (!dialog) return;
  SetButtonsInteractable(false);
  engine::Ref<engine::CanvasGroup> group = dialog;
  ComponentExtensions::DoOnEveryUpdate(
      *this, duration, [group, duration](float t) { if (group) group->alpha = 1 - Clamped(t, duration); },
      [group] {
        if (!group) return;
        group->alpha = 0;
        group->gameObject().SetActive(false);
      });
}

void ConsentDialog::ShowIndicator() {
  // Stops an earlier spin first; otherwise two sequences would turn the indicator at double speed,
  // and the handle to the first would be lost.
  if (rotateIndicator) StopSequence(rotateIndicator);
  // Cleared before the indicator is checked, so a dialog without one does not report a spinner as
  // showing.
  rotateIndicator = {};
  if (!indicator) return;
  indicator->gameObject().SetActive(true);
  engine::Ref<engine::RectTransform> spinner = indicator;
  // At 30 degrees every 0.1 s, a full turn takes 12 steps, or 1.2 s.
  rotateIndicator = ComponentExtensions::DoRepeatedly(*this, 0.1f, [spinner](int) {
    if (spinner) spinner->Rotate({0, 0, 30});
  });
}

void ConsentDialog::HideIndicator() {
  if (rotateIndicator) StopSequence(rotateIndicator);
  // An empty handle is what makes IsIndicatorShowing answer false.
  rotateIndicator = {};
  if (indicator) indicator->gameObject().SetActive(false);
}

}  // namespace Orvane::Consent
