/*
 * Keeps the streets around the player filled with things to eat. StartUp builds the common crowds
 * and fills the pools, then starts three sequences that wait for the match to begin: one recycles
 * crowds left far behind, one sends in minions, one may bring a rare crowd. Common crowds are
 * moved rather than destroyed, so their number stays as StartUp made it. New places come from
 * GetNewHumanPosition, which tries points on a frame around the player. Only common crowds enter
 * the humans list, so the recycling, MakeHumans and OnLevelUp leave rare ones alone.
 */
#include "game/city/HumanMaker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/city/CityManager.h"
#include "game/city/HumanGroup.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/match/GameTimer.h"
#include "game/match/ScreenUtil.h"
#include "game/match/StageTable.h"
#include "game/opponents/ZakoDinosaur.h"

using engine::Random;
using engine::Vector3;

namespace {
// Without a Game both answers are false: sequences waiting for the start go on waiting, and a
// missing Game is not taken for the end of a match.
bool Started() { return Game::Exists() && Game::Instance()->IsStarted; }
bool Finished() { return Game::Exists() && Game::Instance()->IsFinished; }
// Colliders a spot check can meet at once (crowds piled up, fallen pieces),
// with room to spare; a busier spot grows the list.
constexpr size_t kSpotCheckCapacity = 64;
}  // namespace

int HumanMaker::InitialCrowds = 50;
int HumanMaker::RarePoolSize = 10;
// The first comes at "GO!", then one at most every ZakoIntervalMin seconds
// until the clock (a second past its 60 shown) runs out.
int HumanMaker::ZakoPoolSize = static_cast<int>((GameTimer::GameDuration + 1) / ZakoIntervalMin) + 1;

int HumanMaker::CrowdsThisStage() {
  const float density = StageTable::Current().crowdDensity;
  // The first stages keep the plain number, so a bench that sets it gets it.
  if (density == 1.0f) return InitialCrowds;
  // Rounds to the nearest whole crowd but never below one: 50 crowds at density 1.25 give 62.5, so
  // 63.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(InitialCrowds) * density)));
}

void HumanMaker::Start() { StartSequence(StartUp(this)); }

Vector3 HumanMaker::PlayerPosition() const {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  // Without a player, places are worked out around the city's centre.
  return player ? player->transform().position() : Vector3::zero();
}

int HumanMaker::PlayerLevel() const {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  return player ? player->Level : 1;
}

engine::Sequence HumanMaker::WaitForStart() { co_await engine::Until{[] { return Started(); }}; }

engine::Sequence HumanMaker::StartUp(engine::Ref<HumanMaker> self) {
  co_await engine::NextFrame{};  // the dinosaurs have taken their start points by now
  if (!self) co_return;
  // Must be set before the sequences below run, as GetNewHumanPosition compares layers against it.
  self->obLayer = engine::LayerMask::NameToLayer("OB");
  self->overlaps_.reserve(kSpotCheckCapacity);
  for (int i = 0; i < CrowdsThisStage(); ++i) self->PopHuman();
  self->FillPools();
  self->StartSequence(CheckOutOfScreen(self));
  self->StartSequence(PopZakoDinosaur(self));
  self->StartSequence(RandomPopRareHuman(self));
}

void HumanMaker::FillPools() {
  // Building draws nothing random and wakes nothing: a parked object stays
  // out of the world until it is handed out and switched on.
  if (rareGroup) rarePool_.Fill(RarePoolSize, [this] { return rareGroup(transform()); });
  if (zakoDinosaurPrefab) zakoPool_.Fill(ZakoPoolSize, zakoDinosaurPrefab);
}

void HumanMaker::PopHuman() {
  Vector3 p = PlayerPosition();
  Vector3 offset;
  // Draws again while the crowd would stand within about 3.2 units of the player (the square root
  // of 10): an offset of (2, 0, 2) gives 8 and is rejected, (3, 0, 2) gives 13 and is kept.
  do {
    float x = Random::Range(-15.0f, 15.0f);
    float z = Random::Range(-25.0f, 25.0f);
    offset = {x, 0, z};
  } while (offset.sqrMagnitude() < 10.0f);
  if (HumanGroup* crowd = InstantiateHuman(p + offset, engine::Quaternion::identity())) {
    StartSequence(crowd->Init());
  }
}

HumanGroup* HumanMaker::InstantiateHuman(const Vector3& position, const engine::Quaternion& rotation) {
  if (humanGroupPrehabs.empty()) return nullptr;
  int index = Random::Range(0, static_cast<int>(humanGroupPrehabs.size()));
  HumanGroup* crowd = humanGroupPrehabs[static_cast<size_t>(index)](transform());
  if (!crowd) return nullptr;
  // Placed before it is switched on, so that it does not become active at the spot where it was
  // built.
  crowd->transform().SetPositionAndRotation(position, rotation);
  crowd->gameObject().SetActive(true);
  humans.emplace_back(crowd);
  return crowd;
}

// An offset from the player on a rectangle that grows with the player's level and reaches further
// towards +z than towards -z. At level 1 it spans x from -13.6 to 13.6 and z from -19.6 to 33; at
// level 10, x from -28 to 28 and z from -34 to 60. The side is drawn first, so each has the same
// chance whatever its length.
Vector3 HumanMaker::GetRandomViewportEdge() {
  float l2 = 2.0f * static_cast<float>(PlayerLevel());
  float w = l2 * 0.8f + 12.0f;
  float top = l2 * 1.5f + 30.0f;
  float bottom = -18.0f - l2 * 0.8f;
  switch (Random::Range(0, 4)) {
    case 0: return {Random::Range(-w, w), 0, top};
    case 1: return {Random::Range(-w, w), 0, bottom};
    case 2: return {-w, 0, Random::Range(bottom, top)};
    default: return {w, 0, Random::Range(bottom, top)};
  }
}

Vector3 HumanMaker::GetNewHumanPosition() {
  Vector3 p = PlayerPosition();
  // The number of tries is bounded, so a player hemmed in on all sides cannot stall the frame.
  // Twenty misses in a row give OutOfAreaPos.
  for (int attempt = 0; attempt < 20; ++attempt) {
    Vector3 q = p + GetRandomViewportEdge();
    Vector3 candidate{q.x, 0, q.z};
    bool blocked = false;
    engine::Physics::OverlapSphereNonAlloc(candidate, 1.0f, overlaps_, engine::LayerMask::kAllLayers);
    for (engine::Collider* c : overlaps_) {
      // Only colliders on the OB layer block a spot; another crowd standing there does not.
      blocked |= c->gameObject().layer() == obLayer;
    }
    // A crowd is never made off the city, where nothing could reach it.
    if (CityManager::Exists()) blocked |= !CityManager::Instance()->IsInside(candidate);
    if (!blocked) return candidate;
  }
  return OutOfAreaPos;
}

void HumanMaker::ReleaseHuman(HumanGroup& crowd) {
  // After the match the crowd is just put out of the way, with no search for a new spot.
  if (Finished()) {
    crowd.transform().SetPosition(OutOfAreaPos);
    return;
  }
  crowd.SetPos(GetNewHumanPosition());
}

engine::Sequence HumanMaker::CheckOutOfScreen(engine::Ref<HumanMaker> self) {
  co_await WaitForStart();
  while (self && !Finished()) {
    // Reads the size on each pass and goes by index, so the loop would stay valid even if a
    // release made the list grow.
    for (size_t i = 0; i < self->humans.size(); ++i) {
      HumanGroup* crowd = self->humans[i].Get();
      if (crowd && ScreenUtil::IsTooFarFromScreen(crowd->transform().position())) crowd->Release();
    }
    co_await engine::Seconds{0.5};
  }
}

engine::Sequence HumanMaker::PopZakoDinosaur(engine::Ref<HumanMaker> self) {
  co_await WaitForStart();
  while (self && !Finished() && self->zakoDinosaurPrefab) {
    ZakoDinosaur* zako = self->zakoPool_.Take(self->zakoDinosaurPrefab);
    // No minion from the pool ends the supply for the rest of the match.
    if (!zako) co_return;
    zako->transform().SetPositionAndRotation(
        self->GetNewHumanPosition(), engine::Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    zako->gameObject().SetActive(true);
    co_await engine::Seconds{Random::Range(ZakoIntervalMin, ZakoIntervalMax)};
  }
}

engine::Sequence HumanMaker::RandomPopRareHuman(engine::Ref<HumanMaker> self) {
  float r = Random::Range(0.0f, 1.0f);
  // The first stage always goes on to a rare crowd, later ones in about three matches out of ten:
  // a draw of 0.5 continues on stage 1 and ends here on stage 2.
  if (r > 0.3f && Game::CurrentLevel > 1) co_return;
  co_await WaitForStart();
  float delay = Game::CurrentLevel == 1 ? Random::Range(10.0f, 15.0f) : Random::Range(10.0f, 40.0f);
  co_await engine::Seconds{delay};
  // The maker may have been destroyed during the delay, so it is checked before use.
  if (!self) co_return;
  engine::Ref<HumanGroup> rare = self->MakeRareHuman(self->GetNewHumanPosition(), 1);
  if (!rare) co_return;
  while (self && rare && !Finished()) {
    if (rare->transform().position().z < -500.0f) rare->SetPos(self->GetNewHumanPosition());
    co_await engine::Seconds{5.0};
  }
}

// Hands out up to num rare crowds, each shifted by up to 5 units along x and z, and returns the
// first, or null if there was none. It stops early when the pool gives nothing.
HumanGroup* HumanMaker::MakeRareHuman(const Vector3& position, int num) {
  HumanGroup* first = nullptr;
  if (!rareGroup) return first;
  float h = std::min(5.0f, position.y);
  for (int i = 0; i < num; ++i) {
    float ox = Random::Range(-5.0f, 5.0f);
    float oz = Random::Range(-5.0f, 5.0f);
    HumanGroup* crowd = rarePool_.Take([this] { return rareGroup(transform()); });
    if (!crowd) break;
    // Among the crowds, where a crowd built now would be.
    crowd->transform().SetAsLastSibling();
    crowd->transform().SetPositionAndRotation({position.x + ox, h, position.z + oz}, engine::Quaternion::identity());
    crowd->gameObject().SetActive(true);
    if (!humans.empty() && humans.front()) {
      // Sized from a common crowd as it is now, so earlier growth is included: after two calls of
      // OnLevelUp the scale is 1.09 * 1.09 * 1.5, about 1.78 times a common crowd's first size.
      // Later level-ups do not reach it.
      crowd->transform().SetLocalScale(humans.front()->transform().localScale() * 1.5f);
    }
    StartSequence(crowd->Init());
    if (!first) first = crowd;
  }
  return first;
}

// Makes crowds seem to burst out at a point by moving up to v common ones there from off screen,
// so the total does not change. Fewer come when fewer are out of sight, and none when the point
// itself is not on screen.
void HumanMaker::MakeHumans(const Vector3& centre, int v) {
  float h = std::min(5.0f, centre.y);
  Vector3 spot{centre.x, h, centre.z};
  if (!ScreenUtil::IsInScreen(spot)) return;
  int moved = 0;
  for (auto& ref : humans) {
    HumanGroup* crowd = ref.Get();
    if (crowd && !ScreenUtil::IsInScreen(crowd->transform().position())) {
      float ox = Random::Range(-3.0f, 3.0f);
      float oz = Random::Range(-3.0f, 3.0f);
      float up = Random::Range(2.0f, 3.0f);
      crowd->SetPos(spot);
      crowd->StopAllSequences();
      // The burst is mostly a small hop: after the factor of 0.2 the upward part is 0.4 to 0.6 and
      // each sideways part at most 0.6 either way.
      StartSequence(crowd->Init(Vector3{ox, up, oz} * 0.2f));
      ++moved;
    }
    if (moved >= v) break;
  }
}

// Growth compounds, off-screen crowds included, so they all keep in step: ten calls make a crowd
// about 2.37 times its first size.
void HumanMaker::OnLevelUp() {
  for (auto& crowd : humans) {
    if (crowd) crowd->transform().SetLocalScale(crowd->transform().localScale() * 1.09f);
  }
}
