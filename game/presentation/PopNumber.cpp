#include "game/presentation/PopNumber.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/match/LerpUtil.h"
#include "game/presentation/Effector.h"

using engine::Color;
using engine::Vector3;

namespace {
// The engine's own yellow, for "Level Up!", over a warmer foot.
constexpr Color kPureYellow{1.0f, 0.9216f, 0.0157f, 1.0f};
constexpr Color kDeepGold{1.0f, 0.55f, 0.0f, 1.0f};
constexpr Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
// A dark rim as thick as a stroke of the bold face: white on white concrete
// and yellow on sand still read.
constexpr Color kRim{0.08f, 0.05f, 0.1f, 1.0f};
constexpr float kRimWidth = 0.16f;
// A number stays solid for most of its life and fades only at the end.
constexpr float kSolidShare = 0.6f;
// The pop as it appears: from this share of its size to full in a tenth of its life.
constexpr float kPopFrom = 0.55f;
}  // namespace

float PopNumber::AmountScale(int number) {
  // A crowd of forty reads twice as big as one person, never more.
  const float grow = 1.0f + 0.2f * std::log2(static_cast<float>(std::max(1, number)));
  return std::clamp(grow, 1.0f, 2.0f);
}

void PopNumber::Show(int number, const Vector3& position, bool isKillDino, bool isLevelup) {
  std::string text = "+" + std::to_string(number);
  Color color = white;
  Color foot = white;
  float duration = 1.0f;
  Vector3 offset = position;
  float grow = AmountScale(number);
  if (isLevelup) {
    text = "Level Up!";
    color = kPureYellow;
    foot = kDeepGold;
    duration = 1.5f;
    grow = 1.6f;
    offset += Vector3{0, -8.0f, -3.0f};
  } else if (isKillDino) {
    text = "Kill +" + std::to_string(number);
    color = foot = kCyan;
    duration = 1.5f;
    grow = 1.5f;
    offset.y -= 5.0f;
  } else if (number >= 11) {
    color = foot = yellow;
    offset.y -= 5.0f;
  }
  transform().SetLocalScale(transform().localScale() * grow);
  if (textMesh) {
    textMesh->SetText(text);
    textMesh->fontStyle = engine::FontStyle::Bold;
    textMesh->outlineWidth = kRimWidth;
    textMesh->outlineColor = kRim;
    textMesh->enableVertexGradient = true;
    textMesh->colorGradient = {color, color, foot, foot};
    textMesh->SetColor(Color::white());
  }
  // Face the camera the way the name labels do.
  if (engine::Camera* cam = engine::Camera::main()) transform().SetRotation(cam->transform().rotation());
  float s = transform().localScale().y;
  Vector3 start{offset.x, offset.y + 5.0f * s, offset.z};
  transform().SetPosition(start);
  if (float_) StopSequence(float_);
  float_ = StartSequence(Float(this, start, start + Vector3{0, s, 0}, duration, transform().localScale()));
}

engine::Sequence PopNumber::Float(engine::Ref<PopNumber> self, Vector3 start, Vector3 end, float duration,
                                  Vector3 size) {
  co_await LerpUtil::LerpSineOut(duration, [self, start, end, duration, size](float t) {
    if (!self) return;
    self->transform().SetPosition(Vector3::Lerp(start, end, t));
    const float pop = std::min(1.0f, t * duration / (0.1f * duration));
    self->transform().SetLocalScale(size * (kPopFrom + (1.0f - kPopFrom) * pop));
    const float alpha = t < kSolidShare ? 1.0f : 1.0f - (t - kSolidShare) / (1.0f - kSolidShare);
    if (self->textMesh) {
      self->textMesh->SetColor(Color::white().WithAlpha(alpha));
      self->textMesh->outlineColor = kRim.WithAlpha(alpha);
    }
  });
  if (self && self->owner) self->owner->ReleaseScoreText(*self);
}
