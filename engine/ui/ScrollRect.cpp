#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

Vector2 ScrollRect::Overflow() const {
  // How much bigger the content is than the window, never below zero.
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return {};
  Rect cr = c->rect(), vr = v->rect();
  Vector3 s = c->localScale();
  return {std::max(0.0f, cr.width * s.x - vr.width), std::max(0.0f, cr.height * s.y - vr.height)};
}

// The content's offset from its resting place: 0 at the top (left), the
// overflow at the bottom (right). The resting place is its anchored
// position when laid out with its top at the window's top.
float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  float over = Overflow().y;
  if (!c || over <= 0) return 1.0f;
  return 1.0f - Mathf::Clamp01(c->anchoredPosition().y / over);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  RectTransform* c = content.Get();
  if (!c) return;
  float over = Overflow().y;
  c->SetAnchoredPosition({c->anchoredPosition().x, (1.0f - Mathf::Clamp01(value)) * over});
  onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalized() const {
  RectTransform* c = content.Get();
  float over = Overflow().x;
  if (!c || over <= 0) return 0.0f;
  return Mathf::Clamp01(-c->anchoredPosition().x / over);
}

Vector2 ScrollRect::normalizedPosition() const { return {horizontalNormalized(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
  RectTransform* c = content.Get();
  if (!c) return;
  float over = Overflow().x;
  c->SetAnchoredPosition({-Mathf::Clamp01(value.x) * over, c->anchoredPosition().y});
  SetVerticalNormalizedPosition(value.y);
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 over = Overflow();
  Vector2 p = c->anchoredPosition();
  c->SetAnchoredPosition({std::clamp(p.x, -over.x, 0.0f), std::clamp(p.y, 0.0f, over.y)});
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c) return;
  // Screen pixels to the content's parent units.
  Vector3 s = c->parent() ? c->parent()->lossyScale() : Vector3::one();
  Vector2 d{s.x != 0 ? data.delta.x / s.x : 0, s.y != 0 ? data.delta.y / s.y : 0};
  Vector2 p = c->anchoredPosition();
  c->SetAnchoredPosition({horizontal ? p.x + d.x : p.x, vertical ? p.y + d.y : p.y});
  Clamp();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { Clamp(); }

}  // namespace engine
