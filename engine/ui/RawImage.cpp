/*
 * Draws one quad over the element's rectangle, pairing each corner with the same corner of uvRect,
 * so the chosen part stretches to fit; without a RectTransform nothing is added.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UiMesh& mesh, float alpha) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Color c = FinalColor(alpha);
  const Rect& u = uvRect;
  mesh.AddQuad({{r.xMin(), r.yMin()}, {u.xMin(), u.yMin()}, c}, {{r.xMin(), r.yMax()}, {u.xMin(), u.yMax()}, c},
               {{r.xMax(), r.yMax()}, {u.xMax(), u.yMax()}, c}, {{r.xMax(), r.yMin()}, {u.xMax(), u.yMin()}, c});
}

}  // namespace engine
