/*
 * Lays out the city for one match and hands out places in it. The constructor lists the points for
 * an unturned city, Awake picks a quarter turn and applies it to the city's objects and both point
 * lists, and Start then colours the light, sky and grass for the stage. Points must be fetched
 * after Awake, or they would not match the turned city. Each fetch removes its point from the
 * list, and the meat filling relies on this: it makes copies until the pieces have used up the
 * meat points.
 */
#include "game/city/CityManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/Meat.h"
#include "game/match/Game.h"
#include "game/match/StageTable.h"

using engine::Vector3;

CityManager::CityManager() {
  // Points of both lists lie within walkLimit on x and z. A quarter turn only swaps and negates
  // these two, so they stay inside whichever turn Awake picks.
  initialPositions = {{27.5f, 0, 34.6f},   {-70.5f, 0, -9.8f},  {92.5f, 0, 1.6f},    {-70, 0, -96.5f},
                      {-42.9f, 0, -30.1f}, {-13.9f, 0, -5.9f},  {55.8f, 0, 90.9f},   {-13.8f, 0, -97.2f},
                      {22, 0, -5},         {0, 0, -32.5f},      {62.5f, 0, -7.7f},   {78.4f, 0, 35.6f},
                      {48.6f, 0, -41.8f},  {-37.6f, 0, -114.4f}, {-35.1f, 0, 34.1f}};
  const float h = 1.56f;
  initialMeatPositions = {{-72.4f, h, 67.6f}, {94.7f, h, -75.8f}, {-55.6f, h, 39.6f}, {0, h, -75},
                          {0, h, -4.8f},      {62.5f, h, -5},     {42.7f, h, -5},     {0, h, -47.1f},
                          {69.5f, h, 44.3f},  {24.4f, h, -41.9f}, {47.8f, h, 110.3f}};
}

const std::array<engine::Quaternion, 4>& CityManager::Angles() {
  static const std::array<engine::Quaternion, 4> angles = {
      engine::Quaternion::Euler(0, 0, 0), engine::Quaternion::Euler(0, 90, 0), engine::Quaternion::Euler(0, 180, 0),
      engine::Quaternion::Euler(0, 270, 0)};
  return angles;
}

const std::array<engine::Color, 5>& CityManager::lightColors() {
  static const std::array<engine::Color, 5> colors = {
      engine::Color::FromBytes(222, 238, 247), engine::Color::FromBytes(222, 238, 247),
      engine::Color::FromBytes(222, 238, 247), engine::Color::FromBytes(247, 244, 222),
      engine::Color::FromBytes(222, 238, 247)};
  return colors;
}

// Swaps and negates coordinates instead of multiplying by a quaternion, so no rounding creeps in:
// (27.5, 0, 34.6) turned once becomes (34.6, 0, -27.5). The cases must keep the order of Angles(),
// as Awake uses one index for both.
Vector3 CityManager::Rotate(const Vector3& p, int quarterTurns) {
  // The second remainder brings negative turns into 0 to 3: -1 % 4 is -1 in C++, and (-1 + 4) % 4
  // gives 3.
  switch (((quarterTurns % 4) + 4) % 4) {
    case 1: return {p.z, p.y, -p.x};
    case 2: return {-p.x, p.y, -p.z};
    case 3: return {-p.z, p.y, p.x};
    default: return p;
  }
}

void CityManager::Awake() {
  AutoCreateSingletonComponent::Awake();
  angleIndex = engine::Random::Range(0, 4);
  WorldAngle = Angles()[static_cast<size_t>(angleIndex)];
  for (auto& target : rotateTargets) {
    if (target) target->transform().SetRotation(WorldAngle);
  }
  for (Vector3& p : initialPositions) p = Rotate(p, angleIndex);
  for (Vector3& p : initialMeatPositions) p = Rotate(p, angleIndex);
}

void CityManager::Start() {
  int stage = Game::CurrentLevel;
  const StageRule& rule = StageTable::Current();
  // The stage table's colour wins. Without one, the stage number picks from the five, so stages 3
  // and 8 both get the yellowish fourth entry.
  if (light) light->color = rule.Light().value_or(lightColors()[static_cast<size_t>(((stage % 5) + 5) % 5)]);
  // Each later stage has a sky of its own: the city reads as another hour.
  if (auto sky = rule.Sky()) {
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = *sky;
  }
  if (auto grass = rule.Ground()) TintGround(*grass);
}

void CityManager::TintGround(const engine::Color& color) {
  // The ground's material is the city's own, made with the scene.
  for (auto& target : rotateTargets) {
    for (auto [name, tint] : {std::pair{"Ground", color}, std::pair{"Outskirts", OutskirtsOf(color)}}) {
      // A target without a child of this name, or whose child has no renderer or material, is
      // passed over, so rotateTargets may hold more than ground.
      engine::Transform* ground = target ? target->transform().Find(name) : nullptr;
      auto* mesh = ground ? ground->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
      if (mesh && mesh->sharedMaterial()) mesh->sharedMaterial()->color = tint;
    }
  }
}

engine::Color CityManager::OutskirtsOf(const engine::Color& grass) {
  return {grass.r * 0.82f, grass.g * 0.86f, grass.b * 0.8f, grass.a};
}

namespace {
// Beyond this, a piece is parked (out of play), not lost off the city.
constexpr float kParkedBeyond = 400.0f;
}  // namespace

bool CityManager::IsInside(const Vector3& p) const {
  return std::fabs(p.x) <= walkLimit && std::fabs(p.z) <= walkLimit;
}

Vector3 CityManager::KeepInside(const Vector3& p) const {
  // One axis beyond the parking distance is enough to leave the point alone: x = 160 is pulled
  // back to 155, x = 500 stays 500. Height is neither tested nor changed, so a piece parked far
  // below the city keeps its place too.
  if (std::fabs(p.x) > kParkedBeyond || std::fabs(p.z) > kParkedBeyond) return p;
  return {std::clamp(p.x, -walkLimit, walkLimit), p.y, std::clamp(p.z, -walkLimit, walkLimit)};
}

Vector3 CityManager::KeepOnCity(const Vector3& p) { return Exists() ? Instance()->KeepInside(p) : p; }

Vector3 CityManager::TakeRandom(std::vector<Vector3>& points) {
  // An empty list is logged and answered with the city's centre, so the caller still gets a usable
  // point.
  if (points.empty()) {
    engine::Log::Error("CityManager: no free point is left; the city holds at most 15 dinosaurs.");
    return Vector3::zero();
  }
  size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())));
  Vector3 p = points[index];
  points.erase(points.begin() + static_cast<std::ptrdiff_t>(index));
  return p;
}

Vector3 CityManager::FetchPosition() { return TakeRandom(initialPositions); }

Vector3 CityManager::FetchMeatPosition(Meat& meat) {
  // This registration is what Fill waits for, and the first piece to register becomes its model.
  meats.emplace_back(&meat);
  return TakeRandom(initialMeatPositions);
}

void CityManager::FillMeat() { StartSequence(FillMeatSequence()); }

// Fill is static and holds a Ref, not a bare this, so it can notice after a wait that the manager
// is gone.
engine::Sequence CityManager::FillMeatSequence() { return Fill(this); }

engine::Sequence CityManager::Fill(engine::Ref<CityManager> self) {
  // The scene's own piece is the model; it registers when it starts, which
  // may be after the match controller asked for the filling.
  co_await engine::Until{[self] { return !self || !self->meats.empty(); }};
  if (!self || !self->meatPrefab) co_return;
  engine::Ref<Meat> model = self->meats.front();
  while (self && model && !self->initialMeatPositions.empty()) {
    engine::Transform* parent = model->transform().parent();
    // Each copy takes its own point when it starts.
    if (!self->meatPrefab(parent ? *parent : self->transform())) co_return;
    // Gives the new copy time to start and take its point. Without the wait the loop would still
    // see that point as free and build too many pieces.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
  }
}

void CityManager::RemoveAllMeats() {
  for (const engine::Ref<Meat>& meat : meats) {
    if (meat) engine::Object::Destroy(&meat->gameObject());
  }
}
