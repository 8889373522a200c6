#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Stacks the active child rectangles from the top down with spacing inside
/// the padding. Children keep their heights; their widths stretch to the
/// group when childForceExpandWidth is on. Switched off, it leaves the
/// children where they are.
class VerticalLayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  float spacing = 0;
  /// Where the stack sits horizontally (left, centre or right column of the anchor).
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Children take the group's inner width.
  bool childForceExpandWidth = true;
  /// The group's own height grows and shrinks to its children (as a list's content does).
  bool fitHeightToChildren = false;

  /// Places the children now (done in LateUpdate anyway).
  void LayoutNow();
  /// Height the children need, padding included.
  float preferredHeight() const;

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace engine
