/*
 * Creates the world-space canvas for the gauges and, on each call of Build, one gauge made of
 * three overlapping bars. MainSceneBuilder hands BuildingManager the canvas and a callable around
 * Build. Bar does the common work, and Build stores the three images in the HpGauge component.
 */
#include "game/scene/HpGaugeTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/city/HpGauge.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Vector2 kSize{4.4f, 0.62f};
constexpr float kBorder = 0.09f;

engine::Image* Bar(engine::Transform& parent, const char* name, const Vector2& size, const Color& color, bool filled) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetSizeDelta(size);
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(color);
  image->raycastTarget = false;
  if (filled) {
    // Filled images can be drawn in part along the horizontal; the backing skips this and keeps
    // its full width.
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = 0;
  }
  return image;
}

}  // namespace

engine::Transform* HpGaugeTemplate::BuildCanvas() {
  GameObject* go = GameObject::CreateWith<RectTransform>("HpGaugeCanvas");
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  // A gauge often hangs at the far side of the building it measures.
  canvas->drawOnTop = true;
  // The canvas is only an anchor and needs no area, since each gauge carries its own size.
  static_cast<RectTransform*>(&go->transform())->SetSizeDelta({0, 0});
  return &go->transform();
}

HpGauge* HpGaugeTemplate::Build(engine::Transform& parent) {
  GameObject* go = GameObject::CreateWith<RectTransform>("HpGauge", &parent);
  static_cast<RectTransform*>(&go->transform())->SetSizeDelta(kSize);
  auto* gauge = go->AddComponent<HpGauge>();
  gauge->background = Bar(go->transform(), "Background", kSize, Color(0.08f, 0.08f, 0.1f, 0.85f), false);
  // The border comes off both sides: 4.4 - 0.18 = 4.22 wide and 0.62 - 0.18 = 0.44 high.
  Vector2 inner{kSize.x - 2 * kBorder, kSize.y - 2 * kBorder};
  gauge->redGauge = Bar(go->transform(), "RedGauge", inner, Color::FromBytes(232, 56, 48), true);
  // Same size and place as the red bar but added after it, so the order of these calls is part of
  // the look.
  gauge->gauge = Bar(go->transform(), "Gauge", inner, Color::FromBytes(120, 226, 84), true);
  return gauge;
}
