/*
 * Sorts each touch of the foot by the layer of what was hit and turns it into a meal, a kill, a
 * bounce or demolition. OnCollisionEnter asks Reacts first, so the handlers can count on a living
 * owner and a running match. They score through the owner's Eat and KnockDown, or push it off
 * through ImpactMove, which switches this foot's collider off until the knock-back ends. What
 * gives way goes to Destruct, which gathers the stack in pieces_, breaks it piece by piece and
 * closes the kick with one AfterBreak.
 */
#include "game/dinosaurs/DinosaurFoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/city/BuildingManager.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/city/OB.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/opponents/Enemy.h"
#include "game/presentation/Effector.h"
#include "game/presentation/PeriodicShake.h"
#include "game/progression/LevelManager.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/SoundManager.h"
#include "framework/vibration/VibrationManager.h"

using engine::GameObject;
using engine::Random;
using engine::Vector3;

namespace {

bool InPlay() {
  if (!Game::Exists()) return false;
  Game* game = Game::Instance();
  return game->IsStarted && !game->IsFinished;
}

Statistics* PlayerStat() { return Game::Exists() ? &Game::Instance()->Stat : nullptr; }

using Vibration = Orvane::VibrationManager::VibrationType;
void Vibrate(Vibration type) { Orvane::VibrationManager::Instance().Vibrate(type); }

// Sends a piece flying: off the layers that feet react to, under gravity, so
// it arcs away and lands before it goes.
void Throw(engine::Rigidbody& body) {
  body.gameObject().SetLayer(DinosaurFoot::ThrownLayer);
  // Before the velocities below, since a kinematic body does not respond to gravity or to a set
  // velocity.
  body.SetIsKinematic(false);
  body.SetUseGravity(true);
  Vector3 u = Random::insideUnitSphere() * 10.0f;
  float up = Random::Range(25.0f, 45.0f);
  // Only the sideways part of the random vector is used; the lift is drawn apart, so a piece
  // always starts upward, at 25 to 45.
  body.SetVelocity({u.x, up, u.z});
  Vector3 axis = Random::onUnitSphere();
  body.SetAngularVelocity(axis * Random::Range(2.0f, 5.0f));
  engine::Object::Destroy(&body.gameObject(), Random::Range(1.0f, 2.0f));
}

}  // namespace

bool DinosaurFoot::IsCarName(std::string_view name) { return name.starts_with("CityCar"); }

// Level 10 gives 7 before the power is added, so each level is worth 0.7 and power counts the same
// at every level.
float DinosaurFoot::KickDamage(int level, bool isPlayer) {
  // The power upgrade is the player's; a rival kicks as with none.
  return 0.7f * static_cast<float>(level) + (isPlayer ? LevelManager::Instance()->Power() : LevelManager::RivalPower());
}

void DinosaurFoot::Awake() {
  // A kick gathers a stack of pieces: room for a tall one, made now.
  stackHits_.reserve(32);
  pieces_.reserve(32);
  Collider = GetComponent<engine::Collider>();
  // The dinosaur reaches the collider through this link; without it a knock-back would leave the
  // foot switched on.
  if (dinosaur) dinosaur->Foot = this;
  if (engine::Camera* cam = engine::Camera::main()) shake = cam->gameObject().GetComponent<PeriodicShake>();
  // Reacts and OnCollisionEnter compare against these numbers, so the four layer names must match
  // the project's layers.
  defaultLayer = engine::LayerMask::NameToLayer("Default");
  rexBodyLayer = engine::LayerMask::NameToLayer("RexBody");
  humanLayer = engine::LayerMask::NameToLayer("Human");
  obLayer = engine::LayerMask::NameToLayer("OB");
}

bool DinosaurFoot::OwnerIsPlayer() const { return dinosaur && dinosaur->IsPlayer; }

// Runs from the first point to the second with the height dropped and the length kept. Called with
// the other thing first and the foot second, it points away from what was hit.
Vector3 DinosaurFoot::Flat(const Vector3& from, const Vector3& to) const {
  Vector3 d = to - from;
  d.y = 0.0f;
  return d;
}

// Leaves out the foot itself, a dead owner and any time outside play. Thrown pieces drop out
// because their layer is none of the four.
bool DinosaurFoot::Reacts(const GameObject& other) const {
  if (!InPlay() || !dinosaur || dinosaur->IsDead() || &other == &gameObject()) return false;
  int layer = other.layer();
  return layer == obLayer || layer == rexBodyLayer || layer == defaultLayer || layer == humanLayer;
}

void DinosaurFoot::OnCollisionEnter(const engine::Collision& collision) {
  GameObject* other = collision.gameObject();
  engine::Collider* collider = collision.collider();
  if (!other || !collider || !Reacts(*other)) return;
  // A collision that reports no contact point falls back on the foot's own place.
  Vector3 contact = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
  int layer = other->layer();
  if (layer == humanLayer) {
    HumanGroup* crowd = other->GetComponentInParent<HumanGroup>();
    // Meat is the player's alone; a bot walks over it.
    if (crowd && !(crowd->isMeat && !dinosaur->IsPlayer)) Crush(*crowd);
  } else if (layer == rexBodyLayer) {
    // A level 5 foot tramples level 3 and lower and bounces off level 4 and higher. CanKill may
    // also refuse during the player's grace second after a rival's level-up, and then that touch
    // is a bounce too.
    Dinosaur* rival = other->GetComponentInParent<Dinosaur>();
    if (!rival || rival == dinosaur.Get()) return;
    // A rival only one level lower is not trampled but bounced.
    if (rival->CanKill(*dinosaur) && dinosaur->Level >= rival->Level + 2) Trample(*rival);
    else if (!rival->IsDead()) Bounce(*rival, contact);
  } else if (layer == obLayer) {
    PushBack(*other);
  } else {
    HitStructure(*other, *collider, contact);
  }
}

void DinosaurFoot::Crush(HumanGroup& crowd) {
  // The rest of the meat goes the frame one piece is eaten; what is going is not food.
  if (crowd.gameObject().IsDestroyRequested()) return;
  Effector* effects = Effector::Find();
  Vector3 at = crowd.transform().position();
  if (effects) effects->KillEffect(at, dinosaur->Level);
  // Worth and place are taken before Release and used for the score shown at the end.
  int worth = crowd.HumanNumber();
  crowd.Release();
  dinosaur->Eat(worth);
  // Eating meat makes this clear away all meat, so the lines after it work from the stored values
  // and not from the crowd.
  dinosaur->CheckStat(crowd);
  if (effects) effects->AddScore(*dinosaur, worth, at, false);
  if (dinosaur->IsPlayer) Vibrate(Vibration::ImpactLight);
}

void DinosaurFoot::Trample(Dinosaur& other) {
  if (dinosaur) Game::NoteKiller(other, *dinosaur);
  other.Death("OtherDinosaur");
  // Ten points a level: a level 4 rival brings 40. EatDino in the mouth pays the same.
  int score = other.Level * 10;
  dinosaur->KnockDown(score);
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->Dinosaur);
  if (Effector* effects = Effector::Find()) {
    effects->KillDinoEffect(other.transform().position(), other.Level);
    effects->AddScore(*dinosaur, score, dinosaur->transform().position(), true);
  }
}

void DinosaurFoot::Bounce(Dinosaur& other, const Vector3& contact) {
  // Kept in the ground plane: a bounce pushes apart, it never lifts a
  // dinosaur off the street or sinks it in.
  Vector3 n = Flat(contact, transform().position()).normalized();
  // Both get the same step whatever their levels, and both feet go off, so neither foot can start
  // another bounce while they part.
  dinosaur->ImpactMove(n * BounceStep);
  other.ImpactMove(-n * BounceStep);
  if (dinosaur->IsPlayer) Vibrate(Vibration::ImpactMedium);
}

void DinosaurFoot::PushBack(GameObject& obstacle) {
  Vector3 here = transform().position();
  Vector3 d = Flat(obstacle.transform().position(), here);
  OB* ob = obstacle.GetComponentInParent<OB>();
  Vector3 direction;
  if (ob && ob->IsMeteorOB) {
    // Straight away from the meteor's centre, with no pull toward the middle.
    direction = d.normalized();
  } else {
    // Away from the wall with a slight pull back toward the middle of the city.
    Vector3 home = Vector3(-here.x, 0.0f, -here.z).normalized();
    // d keeps its length while home has length 1, so with an obstacle's centre 5 units away the
    // push from it weighs five times the pull home.
    direction = (home + d).normalized();
  }
  dinosaur->ImpactMove(direction * PushBackStep);
  if (dinosaur->IsPlayer) {
    Vibrate(Vibration::ImpactMedium);
  } else if (dinosaur->enemy) {
    // A bot's old heading led into the obstacle; the player steers for themselves.
    dinosaur->enemy->ChangeMoveDirection();
  }
}

void DinosaurFoot::HitStructure(GameObject& structure, engine::Collider& collider, const Vector3& contact) {
  if (SoundManager* sound = SoundManager::Find(); sound && sound->ShouldPlay(contact)) {
    SoundManager::Play(sound->Destruction);
  }
  // A car breaks at the first kick, so it never reaches the damage count.
  if (IsCarName(structure.name())) {
    Destruct(structure, collider);
    return;
  }
  BuildingManager* buildings = BuildingManager::Instance();
  // True means the structure gives way to this kick. Otherwise it holds, and the code below throws
  // the dinosaur back and shows a small break.
  if (buildings && buildings->AddDamage(structure, contact, KickDamage(dinosaur->Level, dinosaur->IsPlayer))) {
    Destruct(structure, collider);
    return;
  }
  Vector3 n = Flat(structure.transform().position(), transform().position()).normalized();
  dinosaur->ImpactMove(n * StructureStep);
  // n points from the structure to the foot, so this lies one unit from the foot on the
  // structure's side.
  if (Effector* effects = Effector::Find()) effects->SmallBreakBuildingEffect(transform().position() - n);
  if (dinosaur->IsPlayer) {
    Vibrate(Vibration::ImpactMedium);
    if (shake) shake->PlayShake(1);
  }
}

void DinosaurFoot::GatherPieces(GameObject& contacted, engine::Collider& collider) {
  pieces_.clear();
  // What is stacked on the kicked piece falls with it.
  engine::Physics::RaycastAllNonAlloc(contacted.transform().position(), Vector3::up(), stackHits_);
  for (const engine::RaycastHit& hit : stackHits_) {
    if (hit.collider()) pieces_.emplace_back(hit.collider());
  }
  // The ray starts at the piece's own position and need not report it, so the kicked collider is
  // added by hand, after the stack.
  pieces_.emplace_back(&collider);
}

void DinosaurFoot::Destruct(GameObject& contacted, engine::Collider& collider) {
  // Kept as a Ref, so the closing AfterBreak is left out if the kicked object is gone by then.
  engine::Ref<GameObject> kicked(&contacted);
  bool broken = false;
  bool buildingBroken = false;
  GatherPieces(contacted, collider);
  // pieces_ is only gathered here, and nothing a break does kicks again.
  for (const engine::Ref<engine::Collider>& ref : pieces_) {
    engine::Collider* piece = ref.Get();
    if (!piece) continue;
    GameObject& go = piece->gameObject();
    // Skips this foot and everything above layer 8. Throw moves pieces to layer 9, so one already
    // in the air is not broken and counted again.
    if (&go == &gameObject() || go.layer() > 8) continue;
    // Comes before BreakCar, which replaces the velocity set here with its own.
    if (auto* body = go.GetComponent<engine::Rigidbody>()) Throw(*body);
    broken = true;
    if (IsCarName(go.name())) {
      BreakCar(go);
    } else {
      BreakBuildingPiece(go);
      // One building piece in the stack makes the whole kick a building break, even if the kicked
      // object was a car.
      buildingBroken = true;
    }
  }
  if (broken && kicked) AfterBreak(*kicked, buildingBroken);
}

void DinosaurFoot::BreakCar(GameObject& car) {
  Vector3 at = car.transform().position();
  if (HumanMaker* maker = HumanMaker::Instance()) maker->MakeHumans(at, Random::Range(3, 5));
  if (auto* body = car.GetComponent<engine::Rigidbody>()) {
    // A lower toss than Throw gave: 10 up instead of 25 to 45, and at most 5 along each ground
    // axis.
    body->SetVelocity({Random::Range(-5.0f, 5.0f), 10.0f, Random::Range(-5.0f, 5.0f)});
    body->SetAngularVelocity(Random::onUnitSphere() * 10.0f);
  }
  // Off at once, while a building piece keeps its collider for another half second.
  if (auto* c = car.GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (OwnerIsPlayer()) {
    if (Statistics* stat = PlayerStat()) stat->DestroyCar += 1;
  }
  if (Effector* effects = Effector::Find()) {
    // Only a number to see; the owner's score stays as it is.
    effects->AddScore(*dinosaur, 2, dinosaur->transform().position() + Vector3::up(), false);
    effects->BreakBuildingEffect(at);
  }
}

void DinosaurFoot::BreakBuildingPiece(GameObject& piece) {
  engine::Collider* collider = piece.GetComponent<engine::Collider>();
  if (collider) {
    // The piece may be gone when the delay is over; the Ref shows that, a plain pointer would not.
    engine::Ref<engine::Collider> ref(collider);
    // A moment later, so the piece first knocks against what it stood on.
    LerpUtil::DelayStart(*collider, 0.5f, [ref] {
      if (ref) ref->SetEnabled(false);
    });
  }
  Vector3 centre = collider ? collider->bounds().center : piece.transform().position();
  int n = BuildingManager::Instance()->GetHumanNum(piece);
  if (HumanMaker* maker = HumanMaker::Instance()) {
    // Up to 15 people come out as a plain crowd. From 16 on there is a rare one too: n = 40 passes
    // 4 to MakeRareHuman and 10 to MakeHumans, so the plain crowd stays at 10.
    if (n < 16) {
      maker->MakeHumans(centre, n);
    } else {
      maker->MakeRareHuman(centre, n / 10);
      maker->MakeHumans(centre, 10);
    }
  }
  if (OwnerIsPlayer()) {
    if (shake) shake->PlayShake(4);
    // Counts pieces, not kicks: a stack of three adds three here, while AfterBreak reports a
    // single break to the progress.
    if (Statistics* stat = PlayerStat()) stat->DestroyBuilding += 1;
  }
}

// Each break counts as a building, and then as one landmark at most. Names must match in full, so
// a renamed object no longer counts toward its goal.
void DinosaurFoot::CountLandmark(ProgressManager& progress, const std::string& name) {
  progress.BreakBuliding();
  // The city's landmarks go by the names the challenge goals know them by.
  if (name == "Building_5" || name == "SM_Bld_OfficeSquare_01" || name == "SM_Bld_OfficeRound_03") {
    progress.BreakSkyscraper();
  } else if (name == "Stadium") {
    progress.BreakStadium();
  } else if (name == "Tower") {
    progress.BreakTower();
  } else if (name == "SM_Prop_Water_Tower_01") {
    progress.BreakWaterTower();
  }
}

void DinosaurFoot::AfterBreak(const GameObject& contacted, bool buildingBroken) {
  // Stays null for a bot, so its breaks never move the player's progress.
  ProgressManager* progress = OwnerIsPlayer() ? ProgressManager::Instance() : nullptr;
  Effector* effects = Effector::Find();
  Vector3 at = contacted.transform().position();
  if (buildingBroken) {
    if (effects) effects->BreakBuildingEffect(at);
    if (OwnerIsPlayer()) {
      if (SoundManager* sound = SoundManager::Find()) sound->CrowdShout();
      if (progress) CountLandmark(*progress, contacted.name());
      Vibrate(Vibration::ImpactMedium);
    }
    return;
  }
  if (effects) effects->BreakCarEffect(at);
  if (OwnerIsPlayer()) {
    if (progress) progress->BreakCar();
    Vibrate(Vibration::ImpactMedium);
  }
}
