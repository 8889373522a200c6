/*
 * Gives every visible element its default behaviour: the hit test and the mesh both use the local
 * rectangle, and the colour passes through FinalColor. An element without a RectTransform takes no
 * hits and draws nothing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::IsHit(const Vector2& p) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Rect r = rt->rect();
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

Color Graphic::FinalColor(float alpha) const {
  Color c = color_ * tint_;
  c.a *= alpha;
  return c;
}

void Graphic::PopulateMesh(UiMesh& mesh, float alpha) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color c = FinalColor(alpha);
  // Corners run bottom left, top left, top right, bottom right, with texture coordinates spanning
  // 0 to 1.
  mesh.AddQuad({{r.xMin(), r.yMin()}, {0, 0}, c}, {{r.xMin(), r.yMax()}, {0, 1}, c},
               {{r.xMax(), r.yMax()}, {1, 1}, c}, {{r.xMax(), r.yMin()}, {1, 0}, c});
}

}  // namespace engine
