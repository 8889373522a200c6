/*
 * Puts the piece on a point handed out by the city, then bobs its visible child for as long as
 * both exist.
 */
#include "game/city/Meat.h"

#include "engine/core/Transform.h"
#include "game/city/CityManager.h"
#include "game/match/LerpUtil.h"

using engine::Vector3;

void Meat::Start() {
  if (CityManager* city = CityManager::Instance()) {
    transform().SetPositionAndRotation(city->FetchMeatPosition(*this), engine::Quaternion::identity());
  }
  if (!body) return;
  Vector3 from = body->localPosition();
  // One world unit up, whatever the piece's own scale.
  float sx = transform().localScale().x;
  // The child's offset is multiplied by this object's scale, so the step is divided by it: at
  // scale 4 a local step of 0.25 is one world unit. A zero scale gives no step instead of a
  // division by zero.
  Vector3 to = from + Vector3(0, sx != 0.0f ? 1.0f / sx : 0.0f, 0);
  StartSequence(Bob(this, from, to));
}

engine::Sequence Meat::Bob(engine::Ref<Meat> self, Vector3 from, Vector3 to) {
  while (self && self->body) {
    engine::Ref<engine::Transform> body = self->body;
    co_await LerpUtil::LerpSignInOut(1.0f, [body, from, to](float t) {
      if (body) body->SetLocalPosition(Vector3::LerpUnclamped(from, to, t));
    });
    if (!self) co_return;
    co_await LerpUtil::LerpSignInOut(1.0f, [body, from, to](float t) {
      if (body) body->SetLocalPosition(Vector3::LerpUnclamped(to, from, t));
    });
  }
}
