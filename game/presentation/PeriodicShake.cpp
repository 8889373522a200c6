/*
 * Swings the object's z angle to alternating sides in short chained tweens, then brings it back to
 * zero. Each swing starts from the angle the last one left, while x and y are held at the values
 * read when the sequence began.
 */
#include "game/presentation/PeriodicShake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/match/LerpUtil.h"

using engine::Vector3;

void PeriodicShake::PlayShake(int shakeCount) {
  StopAllSequences();
  StartSequence(Shake(this, shakeCount));
}

void PeriodicShake::SetRoll(const Vector3& rest, float from, float to, float t) {
  Vector3 e = rest;
  // Angular interpolation: from 359 to 1 degree is a two-degree swing, not a full turn.
  e.z = from + engine::Mathf::DeltaAngle(from, to) * t;
  transform().SetEulerAngles(e);
}

engine::Sequence PeriodicShake::Shake(engine::Ref<PeriodicShake> self, int shakeCount) {
  Vector3 rest = self->transform().eulerAngles();
  rest.z = 0.0f;
  // A coin toss picks the side that goes first: with key 0, swings 0 and 2 turn negative and
  // swings 1 and 3 positive.
  int key = engine::Random::value() > 0.5f ? 1 : 0;
  for (int i = 0; i < shakeCount; ++i) {
    float to = engine::Random::Range(1.0f, 2.0f);
    if (i % 2 == key) to = -to;
    float from = self->transform().eulerAngles().z;
    co_await LerpUtil::Lerp(SwingDuration, [self, rest, from, to](float t) {
      if (self) self->SetRoll(rest, from, to, t);
    });
    // The object may be destroyed during the wait, and the next pass reads its transform.
    if (!self) co_return;
  }
  float from = self->transform().eulerAngles().z;
  co_await LerpUtil::Lerp(SwingDuration, [self, rest, from](float t) {
    if (self) self->SetRoll(rest, from, 0.0f, t);
  });
  if (self) self->transform().SetEulerAngles(rest);
}
