/*
 * Drops items without a mesh or material and queues the rest by opacity: a tint alpha of 0.5 makes
 * even an opaque material see-through.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"

namespace engine {

void DrawList::Add(const DrawItem& item) {
  if (!item.mesh || !item.material) return;
  bool seeThrough = item.material->transparent || item.tint.a * item.material->color.a < 0.999f;
  (seeThrough ? transparent_ : opaque_).push_back(item);
}

void DrawList::Clear() {
  opaque_.clear();
  transparent_.clear();
}

}  // namespace engine
