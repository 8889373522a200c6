#pragma once

#include <string>

#include "engine/core/ObjectHandle.h"

namespace engine {

/// The base of everything that lives in a scene: game objects and their
/// components. Objects are owned by the scene; everyone else refers to them
/// through Ref<T>.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// The generation-checked handle of this object.
  ObjectHandle handle() const { return handle_; }
  /// A number unique among live objects (the handle's slot and generation).
  uint64_t GetInstanceID() const {
    return (static_cast<uint64_t>(handle_.generation) << 32) | handle_.index;
  }
  /// The object's name (a component answers with its game object's name).
  virtual const std::string& name() const = 0;

  /// Destroys a game object (with its children) or a component after delay
  /// seconds of game time, at the end of that frame. Null is ignored.
  static void Destroy(Object* object, float delay = 0.0f);
  /// Destroys at once. For scene loads and tests; game code uses Destroy.
  static void DestroyImmediate(Object* object);
  /// Keeps the root of this object's hierarchy across scene loads.
  static void DontDestroyOnLoad(Object* object);

  /// True once Destroy has been asked for (the object may still be alive).
  bool IsDestroyRequested() const { return destroyRequested_; }

 protected:
  Object();

 private:
  friend class SceneManager;
  ObjectHandle handle_;
  bool destroyRequested_ = false;
};

}  // namespace engine
