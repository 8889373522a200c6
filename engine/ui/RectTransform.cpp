/*
 * Turns anchors, pivot, offset and size into the plain transform's local position and keeps the
 * two in step. Setters store their value and call ApplyPosition; those that can alter the
 * rectangle also call ApplyToChildren, because children are placed from it. In the other
 * direction, OnPoseChanged turns an outside move back into anchoredPosition_. Sizes are not stored
 * but worked out by rect() up the parent chain.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

void RectTransform::SetAnchorMin(const Vector2& v) {
  anchorMin_ = v;
  ApplyPosition();
  ApplyToChildren();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  anchorMax_ = v;
  ApplyPosition();
  ApplyToChildren();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  ApplyPosition();
  ApplyToChildren();
}

void RectTransform::SetPivot(const Vector2& v) {
  pivot_ = v;
  ApplyPosition();
  ApplyToChildren();
}

// Children need no update: the rectangle is relative to the pivot, so moving the pivot leaves it
// unchanged.
void RectTransform::SetAnchoredPosition(const Vector2& v) {
  anchoredPosition_ = v;
  ApplyPosition();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  sizeDelta_ = v;
  ApplyPosition();
  ApplyToChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect p = parentRect();
  Vector2 d = sizeDelta_;
  // Solves the size formula in rect() for sizeDelta: a parent 200 wide with anchors 0.25 and 0.75
  // spans 100, so size 150 stores 50.
  if (axis == 0) d.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  else d.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(d);
}

Rect RectTransform::parentRect() const {
  const auto* up = dynamic_cast<const RectTransform*>(parent());
  return up ? up->rect() : Rect{};
}

Rect RectTransform::rect() const {
  Rect p = parentRect();
  float w = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
  // The point between the anchors where the pivot would sit at zero offset.
  Rect p = parentRect();
  Vector2 amin{p.x + p.width * anchorMin_.x, p.y + p.height * anchorMin_.y};
  Vector2 amax{p.x + p.width * anchorMax_.x, p.y + p.height * anchorMax_.y};
  // With parent x from -100 to 100, anchors 0 and 1 and pivot 0.25, the reference x is -50.
  return {amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
}

void RectTransform::ApplyPosition() {
  Vector2 local = AnchorReference() + anchoredPosition_;
  appliedLocal_ = local;
  appliedParent_ = parent();
  // Makes OnPoseChanged ignore the move made here, which is not an outside one.
  applying_ = true;
  SetLocalPosition({local.x, local.y, localPosition().z});
  applying_ = false;
}

void RectTransform::ApplyToChildren() {
  // Children hang off our rectangle, which may just have changed.
  for (int i = 0; i < childCount(); ++i) {
    // A plain child ends the walk: rectangles below it see a zero-size parent, whatever happens
    // here.
    if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) {
      child->ApplyPosition();
      child->ApplyToChildren();
    }
  }
}

void RectTransform::OnPoseChanged() {
  if (applying_) return;
  // Tested before the position, since a difference measured across two parents would be no
  // meaningful offset.
  if (parent() != appliedParent_) {
    // A new parent: keep the anchored layout, as interface templates expect.
    ApplyPosition();
    ApplyToChildren();
    return;
  }
  Vector2 now{localPosition().x, localPosition().y};
  if (now != appliedLocal_) {
    // Someone moved us through the plain transform: follow with the offset.
    anchoredPosition_ += now - appliedLocal_;
    appliedLocal_ = now;
  }
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  for (auto& v : c) v = TransformPoint(v);
  return c;
}

}  // namespace engine
