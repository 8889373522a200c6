#include "game/presentation/MeteorMarker.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

using engine::Vector3;

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Beats a second at the first blink and just before the impact.
constexpr float kBeatsFirst = 1.5f;
constexpr float kBeatsLast = 6.0f;
// How much the marker grows by the impact, and how deep each beat is.
constexpr float kGrowth = 0.25f;
constexpr float kBeat = 0.08f;
}  // namespace

void MeteorMarker::Show(engine::SpriteRenderer& shown, const Vector3& v, float progress) {
  if (warning.Get() != &shown) phase_ = 0.0f;
  warning = &shown;
  if (visual && !visual->activeSelf()) visual->SetActive(true);
  PlaceAtEdge(v);
  if (fill) fill->SetFillAmount(progress);
  phase_ += engine::Time::deltaTime() * kTwoPi * (kBeatsFirst + (kBeatsLast - kBeatsFirst) * progress);
  phase_ = std::fmod(phase_, kTwoPi);
  const float s = 1.0f + kGrowth * progress + kBeat * std::sin(phase_);
  if (visual) visual->transform().SetLocalScale({s, s, 1.0f});
  // From the marker toward the spot as the screen shows it.
  engine::Camera* cam = engine::Camera::main();
  if (!aim || !cam) return;
  const Vector3 spot = cam->ViewportToScreenPoint(v);
  const Vector3 at = transform().position();
  aim->SetLocalEulerAngles({0, 0, std::atan2(spot.y - at.y, spot.x - at.x) * kRadToDeg});
}

void MeteorMarker::Hide() {
  warning = nullptr;
  if (visual && visual->activeSelf()) visual->SetActive(false);
}

bool MeteorMarker::IsShown() const { return visual && visual->activeSelf(); }
