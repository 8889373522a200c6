/*
 * Keeps the enabled lights in one static list in the order they came up, so disabling the front
 * one promotes the next.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace engine {

std::vector<Light*>& Light::Registry() {
  static std::vector<Light*> lights;
  return lights;
}

Light* Light::main() { return Registry().empty() ? nullptr : Registry().front(); }

void Light::OnEnable() { Registry().push_back(this); }

void Light::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

}  // namespace engine
