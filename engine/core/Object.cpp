/*
 * Keeps each object in the handle registry for exactly its lifetime and passes destruction on to
 * the current engine's scene manager. Destroy only marks the object and queues it with a due time,
 * while DestroyImmediate acts within the call.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SceneManager.h"

namespace engine {

Object::Object() : handle_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(handle_); }

void Object::Destroy(Object* object, float delay) {
  if (!object || !Engine::HasCurrent()) return;
  object->destroyRequested_ = true;
  // Negative delays count as zero: at time 10, a delay of -2 gives 10 and 0.5 gives 10.5.
  double due = Engine::Current().time().time + (delay > 0.0f ? delay : 0.0f);
  Engine::Current().scenes().RequestDestroy(*object, due);
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !Engine::HasCurrent()) return;
  Engine::Current().scenes().DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
  }
  if (!go) return;
  go->transform().root().gameObject().SetPersistentRoot(true);
}

}  // namespace engine
