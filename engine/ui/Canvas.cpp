/*
 * Keeps a registry of enabled canvases and fits root overlay canvases to the screen. OnEnable,
 * Update and SetRenderMode all go through Refresh, which works only when the screen size or scale
 * differs from the last fit. The first fit saves the transform's pose, and a switch to world space
 * puts it back.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<Canvas*>& Canvas::Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

const std::vector<Canvas*>& Canvas::all() { return Registry(); }

float Canvas::scaleFactor() const {
  const auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.0f;
  return scaler->ComputeScaleFactor(Screen::width(), Screen::height());
}

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    // Each enabled canvas found on the way up replaces the last, so the outermost one wins;
    // disabled ones are passed over.
    if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
  }
  return *root;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera.Get()) return c;
  return Camera::main();
}

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  RectTransform* rt = rectTransform();
  if (mode == RenderMode::WorldSpace && rt && beforeFit_) {
    const Pose& p = *beforeFit_;
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetLocalScale(p.scale);
    rt->SetLocalRotation(p.rotation);
    rt->SetLocalPosition(p.position);
  }
  // Dropping the saved pose makes the next fit record a new one, and a width of -1 forces that fit
  // even on an unchanged screen.
  beforeFit_.reset();
  fittedWidth_ = -1;
  Refresh();
}

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
  int w = Screen::width(), h = Screen::height();
  float s = scaleFactor();
  if (w == fittedWidth_ && h == fittedHeight_ && s == fittedScale_) return;
  // Only the first fit saves the pose; saving on later ones would overwrite it with fitted values.
  if (!beforeFit_) {
    beforeFit_ = Pose{rt->localPosition(), rt->localScale(), rt->localRotation(), rt->anchorMin(),
                      rt->anchorMax(),     rt->pivot(),      rt->anchoredPosition(), rt->sizeDelta()};
  }
  fittedWidth_ = w;
  fittedHeight_ = h;
  fittedScale_ = s;
  // Canvas units times the scale are pixels; the centre sits mid-screen.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  // A 1080 by 1920 screen at scale 2 gives a rectangle of 540 by 960 units, centred at pixel (540,
  // 960).
  rt->SetSizeDelta({static_cast<float>(w) / s, static_cast<float>(h) / s});
  rt->SetLocalScale({s, s, s});
  rt->SetLocalRotation(Quaternion::identity());
  rt->SetAnchoredPosition({static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f});
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  fittedWidth_ = -1;
  Refresh();
}

void Canvas::OnDisable() {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::Update() { Refresh(); }

}  // namespace engine
