#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::UI {

/// Keeps a rectangle inside the screen's safe area (clear of notches and
/// rounded corners) by clamping its anchors into it.
class SafeAreaBounds : public engine::Behaviour {
 public:
  /// The rectangle to keep inside; the component's own when none is set.
  engine::Ref<engine::RectTransform> _container;
  engine::RectTransform* container();

  /// Clamps the container's anchors into the safe area, starting each time
  /// from the anchors it had before the first adjustment.
  void ApplySafeArea();

  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<engine::Vector2> anchorMin;
  std::optional<engine::Vector2> anchorMax;
  engine::EventHandle orientationHandle;
};

}  // namespace Orvane::UI
