/*
 * Forwards each call to the current engine's generator, so all callers draw from one sequence and
 * each draw shifts what the next caller gets.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Looked up on every call, so a current engine must exist first.
RandomGenerator& Shared() { return Engine::Current().random(); }
}  // namespace

void Random::InitState(uint64_t seed) { Shared().Seed(seed); }
float Random::value() { return Shared().Value(); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
Vector3 Random::insideUnitSphere() { return Shared().InsideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Shared().OnUnitSphere(); }
Vector2 Random::insideUnitCircle() { return Shared().InsideUnitCircle(); }
Quaternion Random::rotation() { return Shared().Rotation(); }

}  // namespace engine
