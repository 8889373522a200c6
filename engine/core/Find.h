#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

/// First component of type T on an active object in the world, or null.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (const auto& go : Engine::Current().scenes().objects()) {
    if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
    if (T* t = go->template GetComponent<T>()) return t;
  }
  return nullptr;
}

/// Every component of type T on active objects, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& go : Engine::Current().scenes().objects()) {
    if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* t : go->template GetComponents<T>()) out.push_back(t);
  }
  return out;
}

}  // namespace engine
