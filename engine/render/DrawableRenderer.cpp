#include "engine/render/DrawableRenderer.h"

#include <algorithm>

namespace engine {

std::vector<DrawableRenderer*>& DrawableRenderer::Registry() {
  static std::vector<DrawableRenderer*> renderers;
  return renderers;
}

const std::vector<DrawableRenderer*>& DrawableRenderer::all() { return Registry(); }

void DrawableRenderer::OnEnable() { Registry().push_back(this); }

void DrawableRenderer::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine
