/*
 * Gives rare figures an endless colour cycle, prepared by MakeRainbow and set going by Start.
 */
#include "game/city/Human.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/LerpUtil.h"

const std::array<engine::Color, 4>& Human::rareColors() {
  static const std::array<engine::Color, 4> colors = [] {
    const engine::Color base[] = {engine::Color::red(), engine::Color(1, 0.92156863f, 0.015686275f),
                                  engine::Color::green(), engine::Color::blue()};
    std::array<engine::Color, 4> out;
    // Red (1, 0, 0) becomes (1, 0.2, 0.2).
    for (size_t i = 0; i < 4; ++i) out[i] = engine::Color::Lerp(base[i], engine::Color::white(), 0.2f);
    return out;
  }();
  return colors;
}

void Human::MakeRainbow(engine::MeshRenderer& body) {
  IsRare = true;
  renderer = &body;
  // Called for its effect: the body gets its own material now rather than when the cycle first
  // runs.
  body.material();
  rainbow_ = Rainbow(renderer);
}

void Human::Start() {
  if (!IsRare || !renderer) return;
  // A figure flagged as rare without MakeRainbow has no prepared cycle, so one is made here.
  StartSequence(rainbow_.valid() ? std::move(rainbow_) : Rainbow(renderer));
}

engine::Sequence Human::Rainbow(engine::Ref<engine::MeshRenderer> renderer) {
  // A copy of the material, so the other figures keep their colour.
  engine::Material* own = renderer ? &renderer->material() : nullptr;
  for (int i = 0; renderer && own; ++i) {
    engine::Color from = rareColors()[static_cast<size_t>(i % 4)];
    // The remainder closes the circle: after blue (3) comes red (0).
    engine::Color to = rareColors()[static_cast<size_t>((i + 1) % 4)];
    co_await LerpUtil::Lerp(0.1f, [renderer, own, from, to](float t) {
      if (renderer) own->color = engine::Color::Lerp(from, to, t);
    });
  }
}
