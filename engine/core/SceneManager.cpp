#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

SceneManager::SceneManager() {
  objects_.reserve(1024);
  pendingDestroy_.reserve(128);
  destroyList_.reserve(256);
}

SceneManager::~SceneManager() { DestroyAll(); }

SceneManager& SceneManager::Instance() { return Engine::Current().scenes(); }

void SceneManager::LoadScene(const std::string& name) {
  SceneManager& self = Instance();
  if (!self.builders_.count(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return;
  }
  // One name is kept, so a later request in the same frame replaces this one.
  self.pendingLoad_ = name;
}

Scene& SceneManager::GetActiveScene() { return Instance().active_; }

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
  Instance().builders_[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return Instance().builders_.count(name) > 0; }

bool SceneManager::LoadSceneNow(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return false;
  }
  // Cleared before the builder runs, so a LoadScene call made by the builder survives and is
  // served at a later frame end.
  pendingLoad_.clear();
  Engine::Current().NotifyBeforeSceneUnload();
  // Snapshot the roots first: destroying one may destroy others.
  std::vector<ObjectHandle> roots;
  for (const auto& go : objects_) {
    if (go && !go->transform().parent() && !go->IsPersistent()) roots.push_back(go->handle());
  }
  for (ObjectHandle h : roots) {
    if (Object* o = ObjectRegistry::Resolve(h)) DestroyNow(*o);
  }
  CompactObjects();
  active_ = Scene(name);
  SceneBuilder builder = it->second;  // a builder may register scenes itself
  builder(active_);
  active_.loaded_ = true;
  sceneLoaded.Invoke(active_);
  return true;
}

GameObject* SceneManager::CreateObject(std::string name, std::unique_ptr<Transform> transform,
                                       Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), std::move(transform)));
  GameObject* go = owned.get();
  go->storeIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  Index(*go);
  if (parent) {
    go->transform().SetParent(parent, false);  // also settles activeInHierarchy
  } else {
    go->UpdateActiveInHierarchy();
  }
  return go;
}

void SceneManager::RequestDestroy(Object& object, double dueTime) {
  // Stored as a handle, so an object that dies before it is due, or is queued twice, later
  // resolves to null and is skipped.
  pendingDestroy_.push_back({object.handle(), dueTime});
}

void SceneManager::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyGameObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponent(*c);
  }
}

void SceneManager::DestroyComponent(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("Can't destroy Transform component of '" + component.name() +
               "'. If you want to destroy the game object, destroy the game object instead.");
    return;
  }
  GameObject& go = component.gameObject();
  PlayerLoop& loop = Engine::Current().loop();
  // OnDisable comes first, then OnDestroy; RemoveComponent is last, so both run before the
  // component leaves its object.
  loop.Deactivate(component, true);
  loop.NotifyDestroy(component);
  go.RemoveComponent(component);
}

void SceneManager::DestroyGameObject(GameObject& root) {
  if (root.destroying_) return;
  ++destroyDepth_;
  // Collect the subtree, parents before children, into a list kept between
  // calls. An OnDisable or OnDestroy below may destroy more: that call
  // appends after our part and truncates back to where it began, so our
  // part stays put (indices, not iterators: the list may move).
  const size_t begin = destroyList_.size();
  destroyList_.push_back(&root);
  for (size_t i = begin; i < destroyList_.size(); ++i) {
    Transform& t = destroyList_[i]->transform();
    for (int c = 0; c < t.childCount(); ++c) destroyList_.push_back(&t.GetChild(c)->gameObject());
  }
  const size_t end = destroyList_.size();
  for (size_t i = begin; i < end; ++i) destroyList_[i]->destroying_ = true;
  // OnDisable for what was running, then OnDestroy for everything that woke.
  root.UpdateActiveInHierarchy();
  PlayerLoop& loop = Engine::Current().loop();
  for (size_t i = begin; i < end; ++i) {
    GameObject* go = destroyList_[i];
    for (size_t k = go->components_.size(); k-- > 0;) loop.NotifyDestroy(*go->components_[k]);
  }
  if (Transform* parent = root.transform().parent()) {
    ++parent->childPoseChanges_;
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()), siblings.end());
    root.transform().parent_ = nullptr;
  }
  for (size_t i = end; i-- > begin;) {
    Unindex(*destroyList_[i]);
    size_t index = destroyList_[i]->storeIndex_;
    objects_[index].reset();
    ++holes_;
  }
  destroyList_.resize(begin);
  --destroyDepth_;
}

void SceneManager::ProcessEndOfFrame(double now) {
  // Index loop: an OnDestroy may ask for more destruction in this pass.
  size_t keep = 0;
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
    PendingDestroy entry = pendingDestroy_[i];
    if (entry.due > now + 1e-9) {
      pendingDestroy_[keep++] = entry;
      continue;
    }
    if (Object* o = ObjectRegistry::Resolve(entry.handle)) DestroyNow(*o);
  }
  pendingDestroy_.resize(keep);
  if (!pendingLoad_.empty()) {
    std::string name = pendingLoad_;
    LoadSceneNow(name);
  }
  // Closing the gaps walks the whole store, so it waits until they are a fair share of it: a match
  // that loses a building a frame would otherwise walk thousands of objects every frame.
  if (holes_ > 0 && holes_ * 4 >= objects_.size()) CompactObjects();
}

void SceneManager::DestroyAll() {
  if (!Engine::HasCurrent()) {
    byName_.clear();
    objects_.clear();
    holes_ = 0;
    return;
  }
  std::vector<ObjectHandle> roots;
  for (const auto& go : objects_) {
    if (go && !go->transform().parent()) roots.push_back(go->handle());
  }
  for (ObjectHandle h : roots) {
    if (Object* o = ObjectRegistry::Resolve(h)) DestroyNow(*o);
  }
  byName_.clear();
  objects_.clear();
  pendingDestroy_.clear();
  holes_ = 0;
}

void SceneManager::Index(GameObject& object) {
  std::vector<GameObject*>& named = byName_[object.name_];
  object.nameIndex_ = named.size();
  named.push_back(&object);
}

void SceneManager::Unindex(GameObject& object) {
  auto it = byName_.find(object.name_);
  if (it == byName_.end()) return;
  // A city holds thousands of objects of a few names ("Human", "Body"): the
  // last of the list takes the place of the one that goes, instead of a walk
  // along the list. Its order means nothing (FindActiveByName goes by the
  // store's order).
  std::vector<GameObject*>& named = it->second;
  const size_t at = object.nameIndex_;
  if (at >= named.size() || named[at] != &object) return;
  named[at] = named.back();
  named[at]->nameIndex_ = at;
  named.pop_back();
  if (named.empty()) byName_.erase(it);
}

void SceneManager::Rename(GameObject& object, std::string name) {
  // Unindex looks the object up by its current name, so it must run before the name changes.
  Unindex(object);
  object.name_ = std::move(name);
  Index(object);
}

GameObject* SceneManager::FindActiveByName(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  // Renamed objects join the list late: creation order is the store's.
  GameObject* first = nullptr;
  for (GameObject* go : it->second) {
    if (!go->activeInHierarchy_ || go->destroying_) continue;
    if (!first || go->storeIndex_ < first->storeIndex_) first = go;
  }
  return first;
}

void SceneManager::CompactObjects() {
  if (destroyDepth_ > 0) return;
  size_t keep = 0;
  for (auto& go : objects_) {
    if (!go) continue;
    go->storeIndex_ = keep;
    objects_[keep++] = std::move(go);
  }
  objects_.resize(keep);
  holes_ = 0;
}

}  // namespace engine
