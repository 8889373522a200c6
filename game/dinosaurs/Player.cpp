/*
 * Turns the pointer into movement of the player's dinosaur and passes skin changes and level-ups
 * on to the rest of the game. Awake hooks up the events, then Update picks one path per frame: end
 * of match, new press, Steer while the button is held, or Coast otherwise. Steer measures the drag
 * from a moving origin and remembers the last accepted direction, which Coast repeats once the
 * finger is up. Both rely on Update having checked that the game and the dinosaur exist.
 */
#include "game/dinosaurs/Player.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "framework/user/SkinManager.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/city/HumanMaker.h"
#include "game/match/Game.h"
#include "game/opponents/Enemy.h"
#include "game/presentation/Effector.h"
#include "game/presentation/PlayerTracer.h"
#include "game/progression/ProgressManager.h"
#include "game/scene/DinosaurLook.h"
#include "game/progression/SoundManager.h"

using engine::Input;
using engine::Vector3;

namespace {
// A drag shorter than about 3 pixels is a wobble of the finger, not a turn.
constexpr float kDeadZoneSquared = 10.0f;
}  // namespace

void Player::Awake() {
  if (!dinosaur) dinosaur = GetComponent<Dinosaur>();
  if (!dinosaur) return;
  engine::Ref<Player> self(this);
  dinosaur->OnLevelUp.Add([self] {
    if (self) self->OnLevelUp();
  });
  dinosaur->IsPlayer = true;
  // Every template carries a bot brain; the player's own does not think.
  if (auto* brain = GetComponentInChildren<Enemy>(true)) engine::Object::Destroy(brain);
  dinosaur->enemy = nullptr;
  StopFootsteps();
  auto& skins = Orvane::SkinManager::Instance();
  // The handle is kept so that OnDestroy can take this handler off the manager again.
  skinChange = skins.onChangeSkin.Add([self](const std::shared_ptr<Orvane::Skin>& skin) {
    if (self) self->UpdateSkin(skin);
  });
  // Every part wears its selected skin, the first part first.
  for (const auto& group : skins.skinGroups) UpdateSkin(skins.GetSelectedSkin(group->Part));
}

void Player::OnDestroy() {
  if (Orvane::SkinManager::IsLoaded()) Orvane::SkinManager::Instance().onChangeSkin.Remove(skinChange);
}

// Keeps one entry per part and replaces it in place, so the joined names keep the order in which
// parts were first worn. The names are recorded even when the skin has no look to apply or there
// is no dinosaur.
void Player::UpdateSkin(const std::shared_ptr<Orvane::Skin>& skin) {
  if (!skin) return;
  auto worn = std::find_if(wornSkins.begin(), wornSkins.end(), [&](const auto& w) { return w.first == skin->Part; });
  if (worn == wornSkins.end()) wornSkins.emplace_back(skin->Part, skin->FullName);
  else worn->second = skin->FullName;
  std::string names;
  for (const auto& [part, fullName] : wornSkins) names += (names.empty() ? "" : "+") + fullName;
  if (Game* game = Game::Exists() ? Game::Instance() : nullptr) game->Stat.UsingSkinName = names;
  const auto* look = dynamic_cast<const DinosaurLook*>(skin->Obj.get());
  if (!look || !dinosaur) return;
  if (look->IsBody()) dinosaur->SetMaterial(look->material);
  else dinosaur->SetOrnament(OrnamentName(look->ornament), look->ornamentMaterial);
}

void Player::StopFootsteps() {
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Stop(sound->Footstep);
}

void Player::Update() {
  Game* game = Game::Instance();
  if (!game || !dinosaur) return;
  if (game->IsFinished) {
    // Stops the dinosaur and its steps once; later frames of a finished match do nothing.
    if (firstFinished) {
      dinosaur->Stop();
      StopFootsteps();
      firstFinished = false;
    }
    return;
  }
  // The frame of the press only sets the origin; movement starts with the next frame.
  if (!isPressed && Input::GetMouseButtonDown(0)) {
    isPressed = true;
    prevPos = Input::mousePosition();
    return;
  }
  if (isPressed && Input::GetMouseButton(0)) {
    Steer();
    return;
  }
  Coast(Input::GetMouseButtonUp(0));
}

void Player::Steer() {
  Game* game = Game::Instance();
  Vector3 pointer = Input::mousePosition();
  // Measured before the origin moves below, so this frame's direction uses the old origin.
  Vector3 d = pointer - prevPos;
  Vector3 drag{d.x, 0.0f, d.y};  // screen right is world +x, screen up is world +z
  // Before the start the origin stays put, so a drag already held when play begins counts in full.
  if (!game->IsStarted || game->IsFinished) return;
  // The origin creeps a thousandth of the gap per call: 100 pixels away, it moves 0.1 pixel.
  prevPos = Vector3::LerpUnclamped(prevPos, pointer, 0.001f);
  // A floating stick: past its radius the origin follows the finger, on the
  // line from the finger back to it, so the direction stays the drag's.
  const Vector3 reach = pointer - prevPos;
  const float radius = StickRadiusPixels();
  if (reach.sqrMagnitude() > radius * radius) prevPos = pointer - reach.normalized() * radius;
  // A drag of 3 pixels gives 9 and keeps the last direction; 4 pixels give 16 and turn.
  if (drag.sqrMagnitude() < kDeadZoneSquared) {
    if (prevInputDir) dinosaur->Move(*prevInputDir, true);
  } else if (dinosaur->Move(drag, true)) {
    SoundManager* sound = SoundManager::Find();
    if (sound && sound->Footstep && !sound->Footstep->isPlaying()) sound->Footstep->Play();
    // Stored only when Move accepts the drag, so a refused direction is not repeated later.
    prevInputDir = drag;
  }
  game->StartMove();
}

float Player::StickRadiusPixels() {
  // The shorter side makes the radius the same in portrait and landscape: 720 pixels give 150 *
  // 720 / 1080 = 100.
  const float side = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
  return StickRadius * side / 1080.0f;
}

void Player::Coast(bool released) {
  Game* game = Game::Instance();
  if (game->IsStarted && !game->IsFinished && prevInputDir && !Input::GetMouseButton(0)) {
    dinosaur->Move(*prevInputDir, true);
  }
  // Cleared even when the match is not running, so the next press sets a fresh origin.
  if (released) isPressed = false;
}

void Player::OnLevelUp() {
  if (Game* game = Game::Instance()) {
    if (game->playerTracer) game->playerTracer->ZoomOut();
  }
  if (Effector* effects = Effector::Find()) effects->LevelUp(*dinosaur, transform().position(), dinosaur->Level);
  if (HumanMaker::Exists()) HumanMaker::Instance()->OnLevelUp();
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->LevelUp);
  if (dinosaur) {
    if (ProgressManager* progress = ProgressManager::Instance()) progress->MaxPlayerLevel(dinosaur->Level);
  }
}
