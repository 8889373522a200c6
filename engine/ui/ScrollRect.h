#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

/// A list that scrolls its content inside a viewport by dragging. The
/// vertical normalised position is 1 at the top of the content and 0 at the
/// bottom, as players expect lists to start at the top.
class ScrollRect : public Behaviour, public IDragHandler {
 public:
  /// The moving child that holds the items (its pivot should be at its top).
  Ref<RectTransform> content;
  /// The visible window (default: this object's rectangle).
  Ref<RectTransform> viewport;
  bool vertical = true;
  bool horizontal = false;

  /// 1 shows the top of the content, 0 the bottom.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  /// x: 0 left .. 1 right, y: 0 bottom .. 1 top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& value);
  /// Raised with the normalised position when the content moves.
  Event<Vector2> onValueChanged;

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  RectTransform* View() const;
  Vector2 Overflow() const;
  float horizontalNormalized() const;
  void Clamp();
};

}  // namespace engine
