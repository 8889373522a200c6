#include "game/presentation/PlayerTracer.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/dinosaurs/Player.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/scene/GameLayers.h"

using engine::Vector3;

namespace {
// Only the city hides the player: crowds, rivals and their sensing spheres
// on the line of sight stay as they are.
const int kHidingLayers = (1 << GameLayers::Default) | (1 << GameLayers::OB);
// Heights above the player's feet, in its own scale, that must stay in
// sight: the feet, the body, the head with the crown, and the label.
constexpr float kSightHeights[] = {0.3f, 2.0f, 4.0f};
// What a busy check gathers and how many renderers are seen through at once.
constexpr size_t kRoom = 128;
}  // namespace

const std::array<Vector3, 2>& PlayerTracer::posDiffs() {
  static const std::array<Vector3, 2> values = {Vector3{0, 17.5f, -20.8f}, Vector3{0, 30.2f, -20.8f}};
  return values;
}

const std::array<Vector3, 2>& PlayerTracer::angles() {
  static const std::array<Vector3, 2> values = {Vector3{40, 0, 0}, Vector3{55, 0, 0}};
  return values;
}

const std::array<float, 2>& PlayerTracer::fov() {
  static const std::array<float, 2> values = {55.0f, 45.0f};
  return values;
}

void PlayerTracer::Awake() {
  posDiff = posDiffs()[0];
  transform().SetEulerAngles(angles()[0]);
  to = posDiffs()[1];
  dist = posDiffs()[1] * 0.35f;
  if (engine::Camera* cam = engine::Camera::main()) cam->fieldOfView = fov()[0];
}

void PlayerTracer::Start() {
  // Room for what a check gathers, and the nodes of a busy view, taken now.
  hidden_.reserve(kRoom);
  renderers_.reserve(kRoom);
  rayHits_.reserve(kRoom);
  for (uint64_t i = 0; i < kRoom; ++i) current.try_emplace(i);
  current.clear();
  if (!transparent) return;
  // Every material of the city that can stand in the way gets its faded copy now, not when first seen through.
  for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    if ((kHidingLayers & (1 << r->gameObject().layer())) != 0 && r->sharedMaterial()) FadedOf(r->sharedMaterial());
  }
}

void PlayerTracer::LateUpdate() {
  Game* game = Game::Instance();
  if (game && game->IsFinished) return;
  // Local to the rig: a jolt of the rig moves the view without fighting the follow.
  if (player) transform().SetLocalPosition(player->position() + posDiff);
  if (engine::Time::frameCount() % 5 == 0) CheckOverlay();
}

engine::Sequence PlayerTracer::InitialMove() { return Swing(this); }

engine::Sequence PlayerTracer::Swing(engine::Ref<PlayerTracer> self) {
  co_await LerpUtil::LerpSignInOut(0.5f, [self](float t) {
    if (!self) return;
    self->posDiff = Vector3::LerpUnclamped(posDiffs()[0], posDiffs()[1], t);
    self->transform().SetEulerAngles(Vector3::LerpUnclamped(angles()[0], angles()[1], t));
    if (engine::Camera* cam = engine::Camera::main()) cam->fieldOfView = fov()[0] + (fov()[1] - fov()[0]) * t;
  });
}

void PlayerTracer::ZoomOut() {
  from = to;
  to = posDiff + dist;
  StartSequence(Zoom(this, from, to));
}

engine::Sequence PlayerTracer::Zoom(engine::Ref<PlayerTracer> self, Vector3 from, Vector3 to) {
  co_await LerpUtil::Lerp(ZoomoutDuration, [self, from, to](float t) {
    if (self) self->posDiff = Vector3::LerpUnclamped(from, to, t);
  });
}

void PlayerTracer::CollectHiding() {
  hidden_.clear();
  Vector3 origin = transform().position();
  float scale = player->lossyScale().y;
  for (float h : kSightHeights) {
    Vector3 v = player->position() + Vector3::up() * (h * scale) - origin;
    float length = v.magnitude();
    if (length < 1e-4f) continue;
    engine::Physics::RaycastAllNonAlloc(origin, v / length, rayHits_, length, kHidingLayers);
    for (const engine::RaycastHit& hit : rayHits_) {
      engine::Collider* collider = hit.collider();
      if (collider->isTrigger()) continue;
      engine::GameObject& go = collider->gameObject();
      if (go.GetComponent<Player>()) continue;
      go.GetComponentsInChildren(renderers_);
      for (engine::MeshRenderer* r : renderers_) hidden_.emplace_back(r->GetInstanceID(), r);
    }
  }
  std::sort(hidden_.begin(), hidden_.end(), [](const Hidden& a, const Hidden& b) { return a.first < b.first; });
  hidden_.erase(std::unique(hidden_.begin(), hidden_.end(),
                            [](const Hidden& a, const Hidden& b) { return a.first == b.first; }),
                hidden_.end());
}

bool PlayerTracer::IsHidden(uint64_t id) const {
  auto it = std::lower_bound(hidden_.begin(), hidden_.end(), id,
                             [](const Hidden& h, uint64_t key) { return h.first < key; });
  return it != hidden_.end() && it->first == id;
}

std::shared_ptr<engine::Material> PlayerTracer::FadedOf(const std::shared_ptr<engine::Material>& own) {
  if (!own) return transparent;
  Faded& slot = fadedMaterials[own.get()];
  if (!slot.faded) {
    // The building's own colours and texture, thinned: faded, not a milky slab.
    slot.own = own;
    slot.faded = std::make_shared<engine::Material>(*own);
    slot.faded->transparent = true;
    slot.faded->color.a = own->color.a * transparent->color.a;
  }
  return slot.faded;
}

void PlayerTracer::CheckOverlay() {
  if (!player) return;
  CollectHiding();
  for (auto it = current.begin(); it != current.end();) {
    if (IsHidden(it->first)) {
      ++it;
      continue;
    }
    // A renderer destroyed meanwhile (a fallen building) is skipped.
    if (engine::MeshRenderer* live = it->second.renderer.Get()) live->SetSharedMaterial(it->second.defaultMaterial);
    it = current.erase(it);
  }
  if (!transparent) return;
  for (auto [id, r] : hidden_) {
    if (current.count(id)) continue;
    current[id] = {r, r->sharedMaterial()};
    r->SetSharedMaterial(FadedOf(r->sharedMaterial()));
  }
}
