#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "framework/core/SingletonLookup.h"

namespace Orvane {

/// Base of the framework's scene components. The first instance wins; a
/// later duplicate removes itself (the component only) when it is created.
/// Subclasses put their set-up in AwakeValidly, which runs on the winner only.
template <class T>
class SingletonComponent : public engine::Behaviour {
 public:
  /// The instance, found in the scene or created on first access. Main thread only.
  static T* Instance() { return CreateInstance(); }
  /// Finds or creates the instance; null (with a warning and an error logged) on failure.
  static T* CreateInstance() {
    return FindOrCreateSingleton(instance(), {"Create singleton object: ", "Can't find singleton object: ",
                                              "Can't create singleton object: "});
  }
  /// True when the instance is set; never creates.
  static bool IsInstantiated() { return static_cast<bool>(instance()); }

  void Awake() override {
    if (CheckInstance()) AwakeValidly();
  }

  /// True if this is the valid instance; a duplicate destroys itself and answers false.
  bool CheckInstance() {
    T* self = static_cast<T*>(this);
    if (!instance()) {
      instance() = self;
      return true;
    }
    if (instance().Get() == self) return true;
    engine::Object::Destroy(this);
    return false;
  }
  /// Keeps this component's object across scene loads.
  void KeepAcrossSceneLoads() { engine::Object::DontDestroyOnLoad(&gameObject()); }

 protected:
  /// Runs once, on the instance that passed the duplicate check.
  virtual void AwakeValidly() {}

 private:
  static engine::Ref<T>& instance() {
    static engine::Ref<T> ref;
    return ref;
  }
};

}  // namespace Orvane
