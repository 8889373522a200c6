#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/SingletonLookup.h"

/// Base of the game's managers: one per scene, found in the scene or created
/// on first access. Not kept across scene loads; a manager that must survive
/// a reload calls CheckInstance in its Awake and keeps itself only when that
/// answered false.
template <class T>
class AutoCreateSingletonComponent : public engine::Behaviour {
 public:
  /// The manager of the running scene, created when absent; null only when
  /// creation failed (both logged).
  static T* Instance() {
    return Orvane::FindOrCreateSingleton(instance(), {"create singleton object: ", "can't find singleton object: ",
                                                      "can't create singleton object: "});
  }
  /// True when the instance is set; never creates.
  static bool Exists() { return static_cast<bool>(instance()); }
  /// Sets the instance only if none is set.
  static void SetInstance(T* t) {
    if (!instance()) instance() = t;
  }

  /// The base creation handler: this object's T becomes the instance, even
  /// if one is set. A manager with its own Awake replaces this step.
  void Awake() override { instance() = this->gameObject().template GetComponent<T>(); }
  /// The destruction handler: clears the instance if it is this component.
  void OnDestroy() override {
    if (instance().Get() == static_cast<T*>(this)) instance() = nullptr;
  }
  /// True if this was a duplicate of the instance and its object was destroyed.
  bool CheckInstance() {
    if (Instance() != static_cast<T*>(this)) {
      engine::Object::Destroy(&gameObject());
      return true;
    }
    return false;
  }

 private:
  static engine::Ref<T>& instance() {
    static engine::Ref<T> ref;
    return ref;
  }
};
