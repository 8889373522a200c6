/*
 * Builds objects around a transform, owns their components and keeps activeInHierarchy_ in step
 * with the object's own flag and its ancestors. Creation, renaming and lookup by name go through
 * the current engine's SceneManager. A change of active state runs down the tree: the object's
 * components are handed to the PlayerLoop first, then its children repeat the check.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  // Taken before ownership moves into components_. The transform must stay at index 0, since the
  // destructor keeps that slot for last.
  transform_ = transform.get();
  transform->gameObject_ = this;
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go first, newest first, while the transform still exists.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
  return Engine::Current().scenes().CreateObject(std::move(name), std::move(transform), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  return Engine::Current().scenes().FindActiveByName(name);
}

void GameObject::SetName(std::string name) { Engine::Current().scenes().Rename(*this, std::move(name)); }

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A layer must be between 0 and 31.");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  UpdateActiveInHierarchy();
}

int GameObject::ChildObjectCount() const { return transform_->childCount(); }

GameObject& GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }

GameObject* GameObject::ParentObject() const {
  Transform* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

bool GameObject::IsPersistent() const {
  // Only the root's flag counts; one set on an object that has a parent is not consulted.
  return transform_->root().gameObject().persistentRoot_;
}

bool GameObject::ParentActive() const {
  Transform* p = transform_->parent();
  return !p || p->gameObject().activeInHierarchy_;
}

void GameObject::UpdateActiveInHierarchy() {
  // With activeSelf_ true under an inactive parent this is false; if the object was already
  // inactive, nothing changes and its subtree is not walked.
  bool now = activeSelf_ && ParentActive() && !destroying_;
  if (now == activeInHierarchy_) return;
  // Written before the children are visited, because their ParentActive reads this cached value.
  activeInHierarchy_ = now;
  PlayerLoop& loop = Engine::Current().loop();
  // Index loops: a hook may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call did the rest
    if (now) loop.Activate(*components_[i]);
    else loop.Deactivate(*components_[i], true);
  }
  for (int i = 0; i < transform_->childCount(); ++i) {
    if (activeInHierarchy_ != now) return;
    transform_->GetChild(i)->gameObject().UpdateActiveInHierarchy();
  }
}

void GameObject::Attach(std::unique_ptr<Component> component, uint8_t phaseMask) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  raw->phaseMask_ = phaseMask;
  components_.push_back(std::move(component));
  // Needs the owner and phase mask set above. On an inactive object the component waits until
  // UpdateActiveInHierarchy activates it.
  if (activeInHierarchy_) Engine::Current().loop().Activate(*raw);
}

void GameObject::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  // Erasing destroys the component, as the list owns it; one that is not on this object is
  // ignored.
  if (it != components_.end()) components_.erase(it);
}

}  // namespace engine
