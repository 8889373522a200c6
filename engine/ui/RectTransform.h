#pragma once

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// The transform of an interface element: a rectangle placed relative to
/// its parent's rectangle. anchorMin/anchorMax pick points of the parent
/// (0..1 of its size); pivot is the element's own fixed point; the element
/// sits anchoredPosition away from its anchors and is sizeDelta bigger than
/// the anchors' span. Without a rectangle above it, the parent counts as a
/// zero-size rectangle at its origin.
class RectTransform : public Transform {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v);
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v);
  /// Sets both anchors at once.
  void SetAnchors(const Vector2& min, const Vector2& max);
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v);
  /// Offset of the pivot from the anchor reference point.
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v);
  /// Size beyond the span of the anchors (the plain size for joined anchors).
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v);
  /// Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in local space, relative to the pivot.
  Rect rect() const;
  /// The four corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// The four corners in local space, in the same order.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// The rectangle of the parent this one is placed in.
  Rect parentRect() const;

 protected:
  void OnPoseChanged() override;

 private:
  Vector2 AnchorReference() const;
  void ApplyPosition();
  void ApplyToChildren();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 appliedLocal_;
  const Transform* appliedParent_ = nullptr;
  bool applying_ = false;
};

}  // namespace engine
