#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"

/// Showing and hiding a screen (a canvas group) at once or with a fade.
class CanvasGroupExtensions {
 public:
  /// Fully visible, blocks input, interactable.
  static void Show(engine::CanvasGroup& group);
  /// Invisible, lets input through, not interactable.
  static void Hide(engine::CanvasGroup& group);
  /// Starts ShowCanvas on the component.
  static engine::SequenceHandle AnimShow(engine::CanvasGroup& group, engine::Component& component);
  /// Starts HideCanvas on the component.
  static engine::SequenceHandle AnimHide(engine::CanvasGroup& group, engine::Component& component);
  /// Blocks input at once, fades in from 0 over 0.2 s, then Show.
  static engine::Sequence ShowCanvas(engine::CanvasGroup& group);
  /// Stops input at once, fades out from 1 over 0.2 s, then Hide.
  static engine::Sequence HideCanvas(engine::CanvasGroup& group);

  /// Length of the fades.
  static constexpr float FadeDuration = 0.2f;
};
