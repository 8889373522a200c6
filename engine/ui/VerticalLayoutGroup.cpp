/*
 * Places active RectTransform children downwards from the group's top padding, repeating the pass
 * on enable and in LateUpdate so changed sizes are picked up. Measuring and placing share one
 * child filter, so a skipped child takes up neither height nor spacing.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
template <class F>
void ForEachLaidOutChild(const Transform& t, F f) {
  for (int i = 0; i < t.childCount(); ++i) {
    auto* child = dynamic_cast<RectTransform*>(t.GetChild(i));
    if (child && child->gameObject().activeSelf()) f(*child);
  }
}
}  // namespace

float VerticalLayoutGroup::preferredHeight() const {
  float h = padding.top + padding.bottom;
  int n = 0;
  ForEachLaidOutChild(transform(), [&](RectTransform& c) {
    h += c.rect().height;
    ++n;
  });
  // Spacing lies only between children: three of height 50 with spacing 10 and no padding need
  // 170.
  return h + spacing * static_cast<float>(n > 0 ? n - 1 : 0);
}

void VerticalLayoutGroup::LayoutNow() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!self || !isActiveAndEnabled()) return;
  // The resize comes before the rectangle is read, because the stack starts from its top edge.
  if (fitHeightToChildren) self->SetSizeWithCurrentAnchors(1, preferredHeight());
  Rect r = self->rect();
  float innerWidth = r.width - padding.left - padding.right;
  int col = static_cast<int>(childAlignment) % 3;
  float y = r.yMax() - padding.top;
  ForEachLaidOutChild(transform(), [&](RectTransform& c) {
    // Children hang from our pivot with joined anchors, so only our
    // rectangle matters, not theirs.
    Vector2 anchor = self->pivot();
    c.SetAnchors(anchor, anchor);
    // The width is set before the child's rectangle is read, since centre and right alignment
    // depend on it.
    if (childForceExpandWidth) c.SetSizeDelta({innerWidth, c.sizeDelta().y});
    Rect cr = c.rect();
    float x = col == 0 ? r.xMin() + padding.left
                       : col == 1 ? r.xMin() + padding.left + (innerWidth - cr.width) * 0.5f
                                  : r.xMax() - padding.right - cr.width;
    // Anchored position puts the pivot; place the child's top-left at (x, y).
    c.SetAnchoredPosition({x - cr.xMin(), y - cr.yMax()});
    y -= cr.height + spacing;
  });
}

void VerticalLayoutGroup::OnEnable() { LayoutNow(); }

void VerticalLayoutGroup::LateUpdate() { LayoutNow(); }

}  // namespace engine
