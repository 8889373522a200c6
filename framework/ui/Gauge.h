#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Orvane::UI {

/// A bar that shows a ratio: the bar's rectangle grows along the side it is
/// pinned to, as a share of its parent's size, with an optional label.
class Gauge : public engine::Behaviour {
 public:
  /// The shown ratio, 0 to 1.
  float ratio = 0.0f;
  /// The growing bar; its anchors say which side it is pinned to.
  engine::Ref<engine::RectTransform> bar;
  /// The text beside or over the bar.
  engine::Ref<engine::Text> label;

  /// Clamps r to [0, 1], keeps it and sizes the bar to that share of its parent.
  void SetRatio(float r);
  /// Writes the label's text when there is a label.
  void SetLabel(const std::string& text);
  /// The kept ratio.
  float GetRatio() const { return ratio; }
};

}  // namespace Orvane::UI
