/*
 * Switches screens between shown and hidden, at once or through a fade. Both fades share one
 * sequence that moves the alpha and then calls Show or Hide, so a faded screen ends in exactly the
 * same state as one switched directly.
 */
#include "game/match/CanvasGroupExtensions.h"

#include "engine/core/Ref.h"
#include "game/match/LerpUtil.h"

namespace {

engine::Sequence Fade(engine::Ref<engine::CanvasGroup> group, bool show) {
  co_await LerpUtil::Lerp(CanvasGroupExtensions::FadeDuration, [group, show](float p) {
    if (group) group->alpha = show ? p : 1.0f - p;
  });
  // The group may have been destroyed during the fade, so it is tested again before it is
  // dereferenced.
  if (!group) co_return;
  if (show) CanvasGroupExtensions::Show(*group);
  else CanvasGroupExtensions::Hide(*group);
}

}  // namespace

void CanvasGroupExtensions::Show(engine::CanvasGroup& group) {
  group.alpha = 1.0f;
  group.blocksRaycasts = true;
  group.interactable = true;
}

void CanvasGroupExtensions::Hide(engine::CanvasGroup& group) {
  group.alpha = 0.0f;
  group.blocksRaycasts = false;
  group.interactable = false;
}

engine::SequenceHandle CanvasGroupExtensions::AnimShow(engine::CanvasGroup& group, engine::Component& component) {
  return component.StartSequence(ShowCanvas(group));
}

engine::SequenceHandle CanvasGroupExtensions::AnimHide(engine::CanvasGroup& group, engine::Component& component) {
  return component.StartSequence(HideCanvas(group));
}

engine::Sequence CanvasGroupExtensions::ShowCanvas(engine::CanvasGroup& group) {
  // ShowCanvas is a plain function that returns a sequence, so this takes effect at the call
  // itself; interactable waits for Show at the end.
  group.blocksRaycasts = true;
  return Fade(&group, true);
}

engine::Sequence CanvasGroupExtensions::HideCanvas(engine::CanvasGroup& group) {
  // Input stops at once, though the screen stays visible while it fades.
  group.blocksRaycasts = false;
  group.interactable = false;
  return Fade(&group, false);
}
