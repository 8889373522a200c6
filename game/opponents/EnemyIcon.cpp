/*
 * Runs the edge marker of one dinosaur. UpdatePos hides or places it for the current positions and
 * decides whether it should warn, while the Blink sequence started by Init does the growing and
 * colouring at its own pace. The isBlink flag is the link between them: UpdatePos sets it, and
 * Blink restores size and colour once it drops.
 */
#include "game/opponents/EnemyIcon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/LerpUtil.h"
#include "game/match/ScreenUtil.h"

using engine::Color;
using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
// The labels' green and red, strong enough to read on a small marker.
constexpr Color kWeaker = Color::FromBytes(120, 255, 120);
constexpr Color kStronger = Color::FromBytes(255, 90, 90);
}  // namespace

void EnemyIcon::Awake() {
  if (!imageTransform && image) imageTransform = &image->transform();
}

void EnemyIcon::Init(Dinosaur& dino) {
  if (image) image->SetColor(dino.color);
  dinosaur = &dino;
  SetLevel(dino.Level);
  running = StartSequence(Blink(this));
}

void EnemyIcon::SetLevel(int level) {
  if (levelText) levelText->SetText(std::to_string(level));
}

void EnemyIcon::CompareWith(const Dinosaur& player) {
  if (!levelText || !dinosaur) return;
  Color c = Color::white();
  if (dinosaur->Level < player.Level) c = kWeaker;
  else if (dinosaur->Level > player.Level) c = kStronger;
  if (!(levelText->color() == c)) levelText->SetColor(c);
}

void EnemyIcon::SetShown(bool shown) {
  if (visual && visual->activeSelf() != shown) visual->SetActive(shown);
}

bool EnemyIcon::IsShown() const { return visual && visual->activeSelf(); }

void EnemyIcon::UpdatePos(const engine::Transform& from, const engine::Transform& target) {
  Vector3 v;
  engine::Camera* cam = engine::Camera::main();
  Vector3 t = target.position();
  // ToViewport fills v, so it has to run before the test of whether v is on screen. A target below
  // ground level gets no marker.
  if (!cam || !ScreenUtil::ToViewport(t, v) || t.y < 0.0f || ScreenUtil::IsInScreenViewport(v)) {
    SetShown(false);
    return;
  }
  SetShown(true);
  isBlink = IsEmergency(v);
  PlaceAtEdge(v);
  Vector3 f = from.position();
  // The ground's x and z stand for the screen's right and up: a target along +x gives 0 degrees,
  // one along +z gives 90.
  float angle = std::atan2(t.z - f.z, t.x - f.x) * kRadToDeg;
  if (imageTransform) imageTransform->SetLocalEulerAngles({0, 0, angle});
}

bool EnemyIcon::IsEmergency(const Vector3& v) const {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* me = manager ? manager->Player() : nullptr;
  if (!dinosaur || !me || dinosaur->Level <= me->Level) return false;
  if (v.y >= 1.25f || v.y <= -0.5f) return false;
  // Sums how far v lies outside the screen on both axes: (1.3, 1.1) gives 0.3 + 0.1 = 0.4 and may
  // warn, (1.3, 1.24) gives 0.54 and may not.
  float d = std::fabs(v.x - std::clamp(v.x, 0.0f, 1.0f)) + std::fabs(v.y - std::clamp(v.y, 0.0f, 1.0f));
  if (d >= 0.5f) return false;
  return (v.x > -0.75f && v.x < 0.0f) || (v.x > 1.0f && v.x < 1.75f);
}

engine::Sequence EnemyIcon::Blink(engine::Ref<EnemyIcon> self) {
  const Color colors[2] = {Color::red(), Color::black()};
  int i = 0;
  while (self) {
    // Testing the handle as well ends the wait when the icon is destroyed.
    co_await engine::Until{[self] { return !self || self->isBlink; }};
    if (!self) co_return;
    self->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    while (self && self->isBlink) {
      // Since i moves on after each fade, the next one starts from the colour the last ended on:
      // red to black, then black to red.
      Color a = colors[i % 2], b = colors[(i + 1) % 2];
      co_await LerpUtil::Lerp(0.15f, [self, a, b](float t) {
        if (self && self->image) self->image->SetColor(Color::Lerp(a, b, t));
      });
      ++i;
    }
    if (!self) co_return;
    self->transform().SetLocalScale({1, 1, 1});
    // The last fade leaves the arrow red or black, so its own colour is put back.
    if (self->dinosaur && self->image) self->image->SetColor(self->dinosaur->color);
  }
}
