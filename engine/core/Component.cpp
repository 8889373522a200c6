#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf();
}

// The base hooks run only when the engine could not tell at compile time
// whether a type overrides them; the first call takes the component out of
// the phase for good.
void Component::Update() { Engine::Current().loop().Skip(*this, Phase::Update); }
void Component::LateUpdate() { Engine::Current().loop().Skip(*this, Phase::LateUpdate); }
void Component::FixedUpdate() { Engine::Current().loop().Skip(*this, Phase::FixedUpdate); }

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!sequence.valid()) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
    return {};
  }
  return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (handle) Engine::Current().sequences().Stop(*this, handle);
}

void Component::StopAllSequences() { Engine::Current().sequences().StopAll(*this); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!gameObject().activeInHierarchy()) return;
  PlayerLoop& loop = Engine::Current().loop();
  if (value) loop.Activate(*this);
  else loop.Deactivate(*this, false);
}

}  // namespace engine
