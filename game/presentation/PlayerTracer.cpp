#include "game/presentation/PlayerTracer.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/city/MeteorManager.h"
#include "game/dinosaurs/Player.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/scene/GameLayers.h"

using engine::Vector3;

namespace {
// Only the city hides the player: crowds, rivals and their sensing spheres
// on the line of sight stay as they are.
const int kHidingLayers = (1 << GameLayers::Default) | (1 << GameLayers::OB);
// Points of the player, in its own scale, that must stay in sight: the
// feet, the body, the head with the crown and the label, and both flanks
// (across the view), so no wall beside the line of sight cuts the body.
struct SightPoint {
  float across;
  float height;
};
constexpr SightPoint kSightPoints[] = {{0, 0.3f}, {0, 2.0f}, {0, 4.0f}, {-1.5f, 1.5f}, {1.5f, 1.5f}};
// What a busy check gathers and how many renderers are seen through at once.
constexpr size_t kRoom = 128;
// The air: clear up to this far beyond the player, the sky's own colour
// this far beyond it, so the far fields melt into the sky at any zoom.
constexpr float kClearBeyondPlayer = 70.0f;
constexpr float kHazeBeyondPlayer = 320.0f;
// The sun's shadows reach as far around the player as they did in the
// first play view, scaled with the view as it steps back.
constexpr float kShadowReachAtPlayView = 45.0f;

// Whether the segment from origin along dir (unit) for length passes
// through the sphere.
bool SegmentCrossesSphere(const Vector3& origin, const Vector3& dir, float length, const Vector3& center,
                          float radius) {
  const float along = std::clamp(Vector3::Dot(center - origin, dir), 0.0f, length);
  return (origin + dir * along - center).sqrMagnitude() <= radius * radius;
}

// A piece between the camera and the player that fills more than this share
// of the view (one the camera nearly stands in) is thinned further: its veil
// at the usual strength would haze the whole screen.
constexpr float kWideShareOfView = 0.35f;
constexpr float kWideFade = 0.4f;

// Whether the box around r covers more than that share of the view.
bool FillsMuchOfView(const engine::MeshRenderer& r) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::Bounds b = r.bounds();
  float left = 1.0f, bottom = 1.0f, right = 0.0f, top = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 at = b.center + Vector3{(corner & 1) ? b.extents.x : -b.extents.x,
                                          (corner & 2) ? b.extents.y : -b.extents.y,
                                          (corner & 4) ? b.extents.z : -b.extents.z};
    const Vector3 v = cam->WorldToViewportPoint(at);
    // A corner behind the camera: the piece wraps around the view.
    if (v.z <= 0.0f) return true;
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
  const float wide = std::clamp(right, 0.0f, 1.0f) - std::clamp(left, 0.0f, 1.0f);
  const float high = std::clamp(top, 0.0f, 1.0f) - std::clamp(bottom, 0.0f, 1.0f);
  return wide * high > kWideShareOfView;
}

// How far out on a warning's disk the camera must see: most of it, so the
// street around the impact reads, not only its centre.
constexpr float kDiskSightReach = 0.85f;

// Whether the segment from a to b passes through the box from lo to hi
// (the slab test, axis by axis).
bool SegmentCrossesBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
  float enter = 0.0f;
  float leave = 1.0f;
  const Vector3 d = b - a;
  for (auto axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
    const float from = a.*axis;
    const float step = d.*axis;
    if (std::fabs(step) < 1e-8f) {
      if (from < lo.*axis || from > hi.*axis) return false;
      continue;
    }
    float t0 = (lo.*axis - from) / step;
    float t1 = (hi.*axis - from) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Whether the segment from a to b passes through what r draws, taken as its
// own box turned with it (a turned building's world box is wider than it),
// while a stands outside it: the camera inside a piece sees only its inner
// side, which is not drawn.
bool SegmentCrossesRenderer(const Vector3& a, const Vector3& b, const engine::MeshRenderer& r) {
  const engine::Bounds world = r.bounds();
  if (!SegmentCrossesBox(a, b, world.min(), world.max())) return false;
  const engine::Bounds* own = r.matrixCarriedBounds();
  if (!own) return !world.Contains(a);
  const engine::Transform& t = r.transform();
  const Vector3 from = t.InverseTransformPoint(a);
  return !own->Contains(from) && SegmentCrossesBox(from, t.InverseTransformPoint(b), own->min(), own->max());
}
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
  meteorSights_.reserve(kRoom);
  for (uint64_t i = 0; i < kRoom; ++i) current.try_emplace(i);
  current.clear();
  // Every material of the city that can stand in the way gets its faded copy now, not when first seen through.
  for (engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
    const int layer = r->gameObject().layer();
    if (layer == GameLayers::Prop) crowns_.emplace_back(r);
    const bool hides = (kHidingLayers & (1 << layer)) != 0 || layer == GameLayers::Prop;
    if (transparent && hides && r->sharedMaterial()) {
      FadedOf(r->sharedMaterial());
      FadedOf(r->sharedMaterial(), true);
    }
  }
  crownBounds_.reserve(crowns_.size());
  // The pieces a ray to the player can hit, for the meteors' sight lines.
  for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>()) {
    engine::GameObject& piece = c->gameObject();
    if (c->isTrigger() || (kHidingLayers & (1 << piece.layer())) == 0 || piece.GetComponent<Player>()) continue;
    piece.GetComponentsInChildren(renderers_);
    for (engine::MeshRenderer* r : renderers_) blockers_.push_back({r, &piece});
  }
}

void PlayerTracer::KeepAirClear() {
  if (!player) return;
  // Fog and shadows follow the player, not the camera: a view stepped back
  // late in the match sees the player as clearly as the first one did.
  // The offset, not the camera's place: a jolt of the rig changes neither.
  const float reach = posDiff.magnitude();
  engine::RenderSettings::fogStart = reach + kClearBeyondPlayer;
  engine::RenderSettings::fogEnd = reach + kHazeBeyondPlayer;
  if (engine::Camera* cam = engine::Camera::main()) engine::RenderSettings::fogColor = cam->backgroundColor;
  const float playReach = posDiffs()[1].magnitude();
  if (engine::Light* sun = engine::Light::main()) {
    sun->shadowDistance = kShadowReachAtPlayView * std::max(1.0f, reach / playReach);
  }
}

void PlayerTracer::LateUpdate() {
  Game* game = Game::Instance();
  if (game && game->IsFinished) return;
  // Local to the rig: a jolt of the rig moves the view without fighting the follow.
  if (player) transform().SetLocalPosition(player->position() + posDiff);
  KeepAirClear();
  // Every fifth frame as the player walks, but at once when the view itself
  // moves (the first frame, the opening swing, a step back): a tower the new
  // view looks through fades in the frame it first stands in the way.
  const Vector3 angles = transform().localEulerAngles();
  const bool viewMoved = !checkedView_ || (checkedView_->first - posDiff).sqrMagnitude() > 1e-6f ||
                         (checkedView_->second - angles).sqrMagnitude() > 1e-6f;
  if (viewMoved || engine::Time::frameCount() % 5 == 0) {
    CheckOverlay();
    checkedView_.emplace(posDiff, angles);
  }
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
  const Vector3 origin = transform().position();
  MeasureCrowns();
  CollectPlayerHiding(origin);
  CollectMeteorHiding(origin);
  std::sort(hidden_.begin(), hidden_.end(), [](const Hidden& a, const Hidden& b) { return a.first < b.first; });
  hidden_.erase(std::unique(hidden_.begin(), hidden_.end(),
                            [](const Hidden& a, const Hidden& b) { return a.first == b.first; }),
                hidden_.end());
}

void PlayerTracer::CollectPlayerHiding(const Vector3& origin) {
  float scale = player->lossyScale().y;
  const Vector3 across = transform().right();
  for (const SightPoint& point : kSightPoints) {
    Vector3 v = player->position() + (Vector3::up() * point.height + across * point.across) * scale - origin;
    float length = v.magnitude();
    if (length < 1e-4f) continue;
    engine::Physics::RaycastAllNonAlloc(origin, v / length, rayHits_, length, kHidingLayers);
    for (const engine::RaycastHit& hit : rayHits_) {
      engine::Collider* collider = hit.collider();
      if (collider->isTrigger()) continue;
      engine::GameObject& go = collider->gameObject();
      if (go.GetComponent<Player>()) continue;
      AddHiding(go);
    }
    AddCrownsOnLine(origin, v / length, length);
  }
}

void PlayerTracer::MeasureCrowns() {
  crownBounds_.clear();
  for (const engine::Ref<engine::MeshRenderer>& crown : crowns_) {
    engine::MeshRenderer* r = crown.Get();
    if (r && r->isActiveAndEnabled()) crownBounds_.emplace_back(r, r->bounds());
  }
}

void PlayerTracer::AddCrownsOnLine(const Vector3& origin, const Vector3& dir, float length) {
  // Tree crowns have no collider: a crown on the line fades with its trunk.
  // One the camera stands in shows only its inner side, which is not drawn.
  for (const auto& [r, b] : crownBounds_) {
    const float radius = std::min({b.extents.x, b.extents.y, b.extents.z});
    if ((origin - b.center).sqrMagnitude() <= radius * radius) continue;
    if (!SegmentCrossesSphere(origin, dir, length, b.center, radius)) continue;
    engine::Transform* tree = r->transform().parent();
    AddHiding(tree ? tree->gameObject() : r->gameObject());
  }
}

void PlayerTracer::CollectMeteorSights() {
  meteorSights_.clear();
  if (!MeteorManager::Exists()) return;
  const MeteorManager& meteors = *MeteorManager::Instance();
  const Vector3 across = transform().right();
  const Vector3 ahead = Vector3::Cross(across, Vector3::up());
  for (const engine::Ref<engine::SpriteRenderer>& ref : meteors.warnings) {
    const engine::SpriteRenderer* warning = ref.Get();
    if (!warning || !warning->isActiveAndEnabled()) continue;
    // The disk's centre and its rim near, far and to both sides.
    const Vector3 center = warning->transform().position();
    const float reach = warning->size.x * 0.5f * warning->transform().lossyScale().x * kDiskSightReach;
    for (const Vector3& out : {Vector3::zero(), across, across * -1.0f, ahead, ahead * -1.0f}) {
      meteorSights_.push_back(center + out * reach);
    }
    // The rock, top to bottom, so its glow and body both show.
    engine::GameObject* meteor = meteors.FallingMeteor(*warning);
    const auto* rock = meteor ? meteor->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!rock || !rock->isActiveAndEnabled()) continue;
    const engine::Bounds b = rock->bounds();
    for (float side : {-1.0f, 0.0f, 1.0f}) meteorSights_.push_back(b.center + Vector3::up() * (b.extents.y * side));
  }
}

void PlayerTracer::CollectMeteorHiding(const Vector3& origin) {
  CollectMeteorSights();
  if (meteorSights_.empty()) return;
  for (const Blocker& blocker : blockers_) {
    engine::MeshRenderer* r = blocker.renderer.Get();
    engine::GameObject* piece = blocker.piece.Get();
    // A piece thrown by a blast has left the city's layers: it no longer stands in the way.
    if (!r || !piece || !r->isActiveAndEnabled() || (kHidingLayers & (1 << piece->layer())) == 0) continue;
    for (const Vector3& sight : meteorSights_) {
      if (!SegmentCrossesRenderer(origin, sight, *r)) continue;
      AddHiding(*piece);
      break;
    }
  }
  for (const Vector3& sight : meteorSights_) {
    const Vector3 v = sight - origin;
    const float length = v.magnitude();
    if (length > 1e-4f) AddCrownsOnLine(origin, v / length, length);
  }
}

void PlayerTracer::AddHiding(engine::GameObject& go) {
  go.GetComponentsInChildren(renderers_);
  for (engine::MeshRenderer* r : renderers_) hidden_.emplace_back(r->GetInstanceID(), r);
}

bool PlayerTracer::IsHidden(uint64_t id) const {
  auto it = std::lower_bound(hidden_.begin(), hidden_.end(), id,
                             [](const Hidden& h, uint64_t key) { return h.first < key; });
  return it != hidden_.end() && it->first == id;
}

std::shared_ptr<engine::Material> PlayerTracer::FadedOf(const std::shared_ptr<engine::Material>& own, bool wide) {
  if (!own) return transparent;
  Faded& slot = fadedMaterials[{own.get(), wide}];
  if (!slot.faded) {
    // The building's own colours and texture, thinned: faded, not a milky slab.
    slot.own = own;
    slot.faded = std::make_shared<engine::Material>(*own);
    slot.faded->transparent = true;
    // One veil: the near walls only, not the far ones seen through them.
    slot.faded->frontFacesOnly = true;
    slot.faded->color.a = own->color.a * transparent->color.a * (wide ? kWideFade : 1.0f);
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
    auto it = current.find(id);
    if (it == current.end()) it = current.emplace(id, SeeThrough{r, r->sharedMaterial()}).first;
    const std::shared_ptr<engine::Material> faded = FadedOf(it->second.defaultMaterial, FillsMuchOfView(*r));
    if (r->sharedMaterial() != faded) r->SetSharedMaterial(faded);
  }
}
