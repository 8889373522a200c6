/*
 * Picks the parentless, non-persistent objects out of the scene manager's store, in store order;
 * the returned pointers own nothing.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : SceneManager::Instance().objects()) {
    if (go && !go->transform().parent() && !go->IsPersistent()) roots.push_back(go.get());
  }
  return roots;
}

}  // namespace engine
