/*
 * Answers how far a world position lies from the view in two steps: ToViewport converts it, then a
 * plain range test judges the point. Callers that need several answers can convert once and use
 * the viewport tests directly.
 */
#include "game/match/ScreenUtil.h"

#include "engine/render/Camera.h"

using engine::Vector3;

bool ScreenUtil::ToViewport(const Vector3& position, Vector3& viewport) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  viewport = camera->WorldToViewportPoint(position);
  if (viewport.z < 0.0f) viewport = -viewport;
  return true;
}

bool ScreenUtil::IsInScreenViewport(const Vector3& v) {
  return v.x >= -0.1f && v.x <= 1.1f && v.y >= -0.1f && v.y <= 1.1f;
}

bool ScreenUtil::NeedEffectViewport(const Vector3& v) {
  return v.x >= -0.5f && v.x <= 1.5f && v.y >= -0.5f && v.y <= 1.45f;
}

// Not the opposite of IsInScreenViewport: a point at x = 1.2 is neither in screen nor too far.
bool ScreenUtil::IsTooFarFromScreenViewport(const Vector3& v) {
  return v.x <= -0.25f || v.x >= 1.25f || v.y <= -0.25f || v.y >= 1.15f;
}

bool ScreenUtil::IsInScreen(const Vector3& position) {
  Vector3 v;
  return ToViewport(position, v) && IsInScreenViewport(v);
}

bool ScreenUtil::NeedEffect(const Vector3& position) {
  Vector3 v;
  return ToViewport(position, v) && NeedEffectViewport(v);
}

bool ScreenUtil::IsTooFarFromScreen(const Vector3& position) {
  Vector3 v;
  // Without a camera this answers true, while the other two answer false.
  return !ToViewport(position, v) || IsTooFarFromScreenViewport(v);
}
