/*
 * Turns pointer events into two flags, pressed and hovered, and picks one tint from them and from
 * interactability. Pointer down and up repaint at once, while enter and exit only set a flag for
 * the next Update to paint. A click checks interactability afresh, whatever the press found.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  const CanvasGroup* group = gameObject().GetComponentInParent<CanvasGroup>();
  return !group || group->EffectiveInteractable();
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
  // Flags left set would tint the button as pressed or hovered when it is enabled again.
  pressed_ = hovered_ = false;
  if (Graphic* g = targetGraphic.Get()) g->SetTint(normalColor);
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!IsInteractable()) g->SetTint(disabledColor);
  else if (pressed_) g->SetTint(pressedColor);
  else if (hovered_) g->SetTint(highlightedColor);
  else g->SetTint(normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (clickFeedback) clickFeedback();
  onClick.Invoke();
}

void Button::OnPointerEnter(PointerEventData&) { hovered_ = true; }

void Button::OnPointerExit(PointerEventData&) { hovered_ = false; }

}  // namespace engine
