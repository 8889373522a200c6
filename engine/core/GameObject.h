#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FastCast.h"
#include "engine/core/Object.h"
#include "engine/core/Phase.h"

namespace engine {

class Component;
class Transform;

namespace detail {
// A phase is registered unless T provably inherits the base hook. A hook a
// type hides from us (private override) is assumed overridden; the base
// hook then unregisters the component the first time it runs.
template <class T, class Base>
constexpr bool InheritsUpdate() {
  if constexpr (requires { &T::Update; }) return std::is_same_v<decltype(&T::Update), void (Base::*)()>;
  else return false;
}
template <class T, class Base>
constexpr bool InheritsLateUpdate() {
  if constexpr (requires { &T::LateUpdate; }) return std::is_same_v<decltype(&T::LateUpdate), void (Base::*)()>;
  else return false;
}
template <class T, class Base>
constexpr bool InheritsFixedUpdate() {
  if constexpr (requires { &T::FixedUpdate; }) return std::is_same_v<decltype(&T::FixedUpdate), void (Base::*)()>;
  else return false;
}
template <class T, class Base>
constexpr uint8_t PhaseMaskOf() {
  uint8_t mask = 0;
  if (!InheritsFixedUpdate<T, Base>()) mask |= PhaseBit(Phase::FixedUpdate);
  if (!InheritsUpdate<T, Base>()) mask |= PhaseBit(Phase::Update);
  if (!InheritsLateUpdate<T, Base>()) mask |= PhaseBit(Phase::LateUpdate);
  return mask;
}
}  // namespace detail

/// A named thing in the scene: a transform, a layer, an active flag and
/// components. Created with GameObject::Create and owned by the scene.
class GameObject final : public Object {
 public:
  /// Creates an object in the active scene, under parent if given.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  /// Creates an object whose transform is of a derived type (a RectTransform).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);
  /// Creates an object around a transform made by the caller.
  static GameObject* CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                         Transform* parent);
  /// The first active object with this name, or null.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const override { return name_; }
  void SetName(std::string name);
  Transform& transform() const { return *transform_; }
  /// Physics and ray-cast layer, 0 to 31.
  int layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets the own flag; components below start or stop running accordingly.
  void SetActive(bool value);
  /// True when the object will not survive scene loads.
  bool IsPersistent() const;

  /// Adds a component. On an active object its Awake and OnEnable run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), detail::PhaseMaskOf<T, Component>());
    return raw;
  }
  /// First component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = FastCast<T>(c.get())) return t;
    }
    return nullptr;
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// Every component of type T on this object, into out (cleared first), so
  /// a caller that keeps out allocates nothing once it is big enough.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : components_) {
      if (auto* t = FastCast<T>(c.get())) out.push_back(t);
    }
  }
  /// First T on this object or below it, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  /// First T on this object or above it.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// Every T on this object and below it, depth first.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// The same into a list the caller keeps (cleared first), so a repeat
  /// allocates nothing.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  /// The components in the order they were added (the transform first).
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Children of this object's transform, as objects.
  int ChildObjectCount() const;
  GameObject& ChildObject(int index) const;
  /// The parent transform's object, or null at the root.
  GameObject* ParentObject() const;

  // Engine-internal.
  void UpdateActiveInHierarchy();
  void RemoveComponent(Component& component);
  void SetPersistentRoot(bool persistent) { persistentRoot_ = persistent; }

 private:
  friend class SceneManager;
  GameObject(std::string name, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component, uint8_t phaseMask);
  bool ParentActive() const;
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string name_;
  std::string tag_ = "Untagged";
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool persistentRoot_ = false;
  bool destroying_ = false;
  size_t storeIndex_ = 0;
  // Where the object sits in the scene's list of objects of its name.
  size_t nameIndex_ = 0;
};

}  // namespace engine


namespace engine {

template <class TTransform>
GameObject* GameObject::CreateWith(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  return CreateWithTransform(std::move(name), std::unique_ptr<Transform>(new TTransform()), parent);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < ChildObjectCount(); ++i) {
    if (T* t = ChildObject(i).template GetComponentInChildren<T>(includeInactive))
      return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* go = this; go; go = go->ParentObject()) {
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* found = go->template GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  AppendComponentsInChildren(out, includeInactive);
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (auto* t = FastCast<T>(c.get())) out.push_back(t);
  }
  for (int i = 0; i < ChildObjectCount(); ++i) ChildObject(i).AppendComponentsInChildren(out, includeInactive);
}

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
