/*
 * Moves the finger round two circles in turn, one to the right of its start and one to the left,
 * which together trace a figure of eight on its side until the finger is gone.
 */
#include "game/progression/TutorialFinger.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/match/LerpUtil.h"

void TutorialFinger::Start() { StartSequence(Loop(this)); }

engine::Sequence TutorialFinger::Loop(engine::Ref<TutorialFinger> self) {
  if (!self || !self->finger || !self->center || !self->right) co_return;
  engine::Ref<engine::Transform> finger = self->finger;
  const engine::Vector3 start = finger->position();
  const float r = (self->right->position().x - self->center->position().x) * 0.5f;
  while (finger) {
    for (int side = 0; side < 2; ++side) {
      co_await LerpUtil::Lerp(1.25f, [finger, start, r, side](float t) {
        if (!finger) return;
        // Starts at -90 degrees, where the sine is -1 and the cosine 0, so each circle begins and
        // ends at the starting height. With r = 100, the right one spans x offsets 10 to 210 and
        // the left one 5 to -195.
        float a = (-90.0f + 360.0f * t) * engine::Mathf::Deg2Rad;
        float x = side == 0 ? start.x + r * std::sin(a) + 1.1f * r : start.x - r * std::sin(a) - 0.95f * r;
        finger->SetPosition({x, start.y + r * std::cos(a), start.z});
      });
    }
  }
}
