/*
 * Remembers two places per element and switches between them when the screen's orientation
 * changes; between changes LateUpdate writes nothing, so other code's adjustments last until the
 * next placement.
 */
#include "game/presentation/OrientationLayout.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

void OrientationLayout::Add(engine::RectTransform& rect, const engine::Vector2& landscapeAnchor,
                            const engine::Vector2& landscapeOffset, float landscapeScale) {
  Place portrait{rect.anchorMin(), rect.anchoredPosition(), rect.localScale().x};
  // The present place is taken as portrait, so register an element before it has been moved to
  // landscape. Scales multiply: 0.5 in portrait with 0.8 gives 0.4.
  entries.push_back({&rect, portrait, {landscapeAnchor, landscapeOffset, portrait.scale * landscapeScale}});
  applied = -1;  // place the newcomer at the next frame
}

bool OrientationLayout::IsLandscape() { return engine::Screen::width() > engine::Screen::height(); }

void OrientationLayout::LateUpdate() {
  bool landscape = IsLandscape();
  if (applied == static_cast<int>(landscape)) return;
  Apply(landscape);
}

void OrientationLayout::Apply(bool landscape) {
  applied = static_cast<int>(landscape);
  for (const Entry& e : entries) {
    engine::RectTransform* rt = e.rect.Get();
    if (!rt) continue;
    const Place& p = landscape ? e.landscape : e.portrait;
    rt->SetAnchors(p.anchor, p.anchor);
    rt->SetAnchoredPosition(p.offset);
    rt->SetLocalScale({p.scale, p.scale, 1.0f});
  }
}
