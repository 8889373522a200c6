#include "game/progression/TutorialFinger.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/match/LerpUtil.h"

void TutorialFinger::Start() { StartSequence(Loop(this)); }

// The circles are measured from the markers on every step, so a window
// that turns moves the hint's drawing with it.
engine::Sequence TutorialFinger::Loop(engine::Ref<TutorialFinger> self) {
  while (self && self->finger && self->center && self->right) {
    for (int side = 0; side < 2; ++side) {
      co_await LerpUtil::Lerp(1.25f, [self, side](float t) {
        if (!self || !self->finger || !self->center || !self->right) return;
        const engine::Vector3 start = self->center->position();
        const float r = (self->right->position().x - start.x) * 0.5f;
        float a = (-90.0f + 360.0f * t) * engine::Mathf::Deg2Rad;
        float x = side == 0 ? start.x + r * std::sin(a) + 1.1f * r : start.x - r * std::sin(a) - 0.95f * r;
        self->finger->SetPosition({x, start.y + r * std::cos(a), start.z});
      });
    }
  }
}
