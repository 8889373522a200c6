#pragma once

#include "engine/core/Component.h"

namespace engine {

/// One opacity and two input switches for a whole screen or panel. The
/// values multiply or combine down the tree of nested groups.
class CanvasGroup : public Behaviour {
 public:
  /// Opacity of everything below, 0 to 1.
  float alpha = 1.0f;
  /// Whether elements below take part in pointer hits.
  bool blocksRaycasts = true;
  /// Whether elements below react to input.
  bool interactable = true;
  /// When true, groups above this one do not affect it.
  bool ignoreParentGroups = false;

  /// Opacity after every enclosing group has been applied.
  float EffectiveAlpha() const;
  /// Whether pointer hits reach elements below, taking enclosing groups into account.
  bool EffectiveBlocksRaycasts() const;
  /// Whether elements below react, taking enclosing groups into account.
  bool EffectiveInteractable() const;
};

}  // namespace engine
