/*
 * Show picks the look, places the text near the given point and hands over to Float, which raises
 * it, fades it out and gives it back to its owner. The scale is settled before the placement,
 * because both the start height and the length of the rise are read from it.
 */
#include "game/presentation/PopNumber.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/match/LerpUtil.h"
#include "game/presentation/Effector.h"

using engine::Color;
using engine::Vector3;

namespace {
// The engine's own yellow, for "Level Up!".
constexpr Color kPureYellow{1.0f, 0.9216f, 0.0157f, 1.0f};
constexpr Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void PopNumber::Show(int number, const Vector3& position, bool isKillDino, bool isLevelup) {
  std::string text = "+" + std::to_string(number);
  Color color = white;
  float duration = 1.0f;
  Vector3 offset = position;
  bool big = true;
  // Tested first, so a level-up wins over a kill when both flags are set, and its text leaves the
  // number out.
  if (isLevelup) {
    text = "Level Up!";
    color = kPureYellow;
    duration = 1.5f;
    offset += Vector3{0, -8.0f, -3.0f};
  } else if (isKillDino) {
    text = "Kill +" + std::to_string(number);
    color = kCyan;
    duration = 1.5f;
    // Partly offsets the 5 * s added below: at scale 1.5 the text starts at y - 5 + 7.5, which is
    // 2.5 above the given point.
    offset.y -= 5.0f;
  } else if (number >= 11) {
    color = yellow;
    offset.y -= 5.0f;
  } else {
    big = false;
  }
  // Multiplies the scale the object has now, so a pooled object needs its base scale back before
  // it is shown again; two big shows in a row would otherwise reach 2.25 times.
  if (big) transform().SetLocalScale(transform().localScale() * 1.5f);
  if (textMesh) {
    textMesh->SetText(text);
    textMesh->SetColor(color);
  }
  // Face the camera the way the name labels do.
  if (engine::Camera* cam = engine::Camera::main()) transform().SetRotation(cam->transform().rotation());
  float s = transform().localScale().y;
  Vector3 start{offset.x, offset.y + 5.0f * s, offset.z};
  transform().SetPosition(start);
  StartSequence(Float(this, start, start + Vector3{0, s, 0}, duration, color));
}

engine::Sequence PopNumber::Float(engine::Ref<PopNumber> self, Vector3 start, Vector3 end, float duration,
                                  Color color) {
  co_await LerpUtil::LerpSineOut(duration, [self, start, end, color](float t) {
    if (!self) return;
    self->transform().SetPosition(Vector3::Lerp(start, end, t));
    if (self->textMesh) self->textMesh->SetColor({color.r, color.g, color.b, 1.0f - t});
  });
  if (self && self->owner) self->owner->ReleaseScoreText(*self);
}
