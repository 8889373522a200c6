/*
 * Works out a group's effective values by recursion: each call combines its own setting with the
 * result of the nearest group above, until there is none or ignoreParentGroups ends the climb.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
const CanvasGroup* EnclosingGroup(const CanvasGroup& group) {
  if (group.ignoreParentGroups) return nullptr;
  Transform* parent = group.transform().parent();
  return parent ? parent->gameObject().GetComponentInParent<CanvasGroup>() : nullptr;
}
}  // namespace

float CanvasGroup::EffectiveAlpha() const {
  const CanvasGroup* up = EnclosingGroup(*this);
  // A disabled group passes the outer value through: 0.5 inside 0.5 gives 0.25, or 0.5 with the
  // inner one disabled.
  return enabled() ? alpha * (up ? up->EffectiveAlpha() : 1.0f) : (up ? up->EffectiveAlpha() : 1.0f);
}

bool CanvasGroup::EffectiveBlocksRaycasts() const {
  const CanvasGroup* up = EnclosingGroup(*this);
  return (!enabled() || blocksRaycasts) && (!up || up->EffectiveBlocksRaycasts());
}

bool CanvasGroup::EffectiveInteractable() const {
  const CanvasGroup* up = EnclosingGroup(*this);
  return (!enabled() || interactable) && (!up || up->EffectiveInteractable());
}

}  // namespace engine
