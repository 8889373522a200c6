#pragma once

#include <string>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Orvane {

/// The log texts a singleton base writes while looking for its instance;
/// each is followed by the type's simple name.
struct SingletonTexts {
  const char* created;
  const char* notFound;
  const char* notCreated;
};

/// Finds an active T in the scene or creates an object named after T with a
/// T on it, storing the result in slot. Null (after a warning and an error)
/// only when nothing could be found or made. Main thread only.
template <class T>
T* FindOrCreateSingleton(engine::Ref<T>& slot, const SingletonTexts& texts) {
  if (!slot) slot = engine::FindObjectOfType<T>();
  if (!slot) {
    engine::Log::Info(texts.created + engine::TypeName<T>());
    engine::GameObject* go = engine::GameObject::Create(engine::TypeName<T>());
    T* created = go->AddComponent<T>();
    if (!slot) slot = created;  // the creation handler may have set it already
  }
  if (!slot) {
    engine::Log::Warning(texts.notFound + engine::TypeName<T>());
    engine::Log::Error(texts.notCreated + engine::TypeName<T>());
    return nullptr;
  }
  return slot.Get();
}

}  // namespace Orvane
