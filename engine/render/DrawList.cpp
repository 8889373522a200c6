/*
 * Splits draw items into two queues, dropping those without a mesh or material.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"

namespace engine {

bool DrawList::IsSeeThrough(const DrawItem& item) {
  // A tint alpha of 0.5 on a material alpha of 1 gives 0.5: see-through.
  return item.material->transparent || item.tint.a * item.material->color.a < 0.999f;
}

void DrawList::Add(const DrawItem& item) {
  if (!item.mesh || !item.material) return;
  (IsSeeThrough(item) ? transparent_ : opaque_).push_back(item);
}

void DrawList::Clear() {
  opaque_.clear();
  transparent_.clear();
}

}  // namespace engine
