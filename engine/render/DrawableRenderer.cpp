#include "engine/render/DrawableRenderer.h"

namespace engine {

DrawableRenderer::Registry& DrawableRenderer::registry() {
  static Registry renderers;
  return renderers;
}

void DrawableRenderer::Compact(Registry& r) {
  size_t kept = 0;
  for (DrawableRenderer* d : r.items) {
    if (!d) continue;
    d->registryIndex_ = kept;
    r.items[kept++] = d;
  }
  r.items.resize(kept);
  r.holes = 0;
}

const std::vector<DrawableRenderer*>& DrawableRenderer::all() {
  Registry& r = registry();
  if (r.holes > 0) Compact(r);
  return r.items;
}

void DrawableRenderer::OnEnable() {
  Registry& r = registry();
  if (registryIndex_ != kUnlisted) return;
  // Reuse the holes' room rather than grow the list while it plays.
  if (r.holes > 0 && r.items.size() == r.items.capacity()) Compact(r);
  registryIndex_ = r.items.size();
  r.items.push_back(this);
}

void DrawableRenderer::OnDisable() {
  Registry& r = registry();
  if (registryIndex_ == kUnlisted) return;
  r.items[registryIndex_] = nullptr;
  registryIndex_ = kUnlisted;
  // Many holes make a long list to skip over: squeeze them out once they
  // are half of it, which keeps each disable cheap on average.
  if (++r.holes * 2 > r.items.size()) Compact(r);
}

}  // namespace engine
