/*
 * Draws one star and forwards its pointer events with its index. The dialog turns that index into
 * a score by adding 1, so it has to match the star's place in the dialog's list. The isActive flag
 * separates a star that has just been lit, which may pop, from one that was already lit.
 */
#include "framework/rate/RateStar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/core/ComponentExtensions.h"

namespace Orvane::Store::Rate {

void RateStar::SetSprite(std::shared_ptr<engine::Sprite> s, engine::Color color) {
  if (!sprite) return;
  // A null sprite keeps the current picture and changes only the colour.
  if (s) sprite->sprite = std::move(s);
  sprite->SetColor(color);
}

void RateStar::Activate(std::shared_ptr<engine::Sprite> activeSprite, engine::Color color, bool animate) {
  SetSprite(std::move(activeSprite), color);
  // The dialog relights all stars up to the score on every change; testing isActive before it is
  // set below keeps the lit ones from popping again.
  if (!isActive && animate && gameObject().activeInHierarchy()) {
    // Two pops at once would both write the scale.
    if (pop) StopSequence(pop);
    engine::Ref<RateStar> self(this);
    pop = ComponentExtensions::DoOnEveryUpdate(
        *this, 0.5f,
        [self](float elapsed) {
          // The scale eases out as a square: 1.1 at 0 s, 1.025 at 0.25 s and 1 at 0.5 s.
          const float u = 1.0f - 2.0f * elapsed;
          if (self) self->transform().SetLocalScale(engine::Vector3::one() * (1.0f + 0.1f * u * u));
        },
        [self] {
          // Sets the exact size at the end, since the last update need not fall on 0.5 s.
          if (self) self->transform().SetLocalScale(engine::Vector3::one());
        });
  }
  isActive = true;
}

void RateStar::Deactivate(std::shared_ptr<engine::Sprite> inactiveSprite, engine::Color color) {
  SetSprite(std::move(inactiveSprite), color);
  // A pop still running is left to finish, which brings the scale back to 1.
  isActive = false;
}

void RateStar::OnPointerDown(engine::PointerEventData&) { onPointerDown.Invoke(index); }
void RateStar::OnPointerEnter(engine::PointerEventData&) { onPointerEnter.Invoke(index); }
void RateStar::OnPointerExit(engine::PointerEventData&) { onPointerExit.Invoke(index); }
void RateStar::OnPointerUp(engine::PointerEventData&) { onPointerUp.Invoke(index); }

}  // namespace Orvane::Store::Rate
