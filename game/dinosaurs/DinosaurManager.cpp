/*
 * Keeps the match-wide view of the dinosaurs: Start names, turns and colours the roster, and
 * UpdateLevel brings the labels and the crown up to date after a level change. The roster must be
 * filled before Start, since the names and the icon viewer are sized from it. Its entries can go
 * null, so the loops test each one.
 */
#include "game/dinosaurs/DinosaurManager.h"

#include "engine/core/Random.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/opponents/EnemyIconViewer.h"
#include "game/opponents/PlayerNames.h"
#include "platform/StoredSettings.h"

void DinosaurManager::Awake() {
  AutoCreateSingletonComponent::Awake();
  // Parked far out of sight until UpdateLevel finds a leader to wear it.
  if (crown) crown->SetPosition({0, 0, -10000});
}

// The find is cached, and the roster is searched again only if that reference becomes empty.
Dinosaur* DinosaurManager::Player() {
  if (player) return player.Get();
  for (auto& d : Dinosaurs) {
    if (d && d->IsPlayer) {
      player = d;
      return d.Get();
    }
  }
  return nullptr;  // a miss is not cached
}

engine::Color DinosaurManager::GetCircleColor(const engine::Texture* texture) const {
  for (size_t i = 0; i < dinoTextures.size() && i < dinoColors.size(); ++i) {
    if (dinoTextures[i].get() == texture) return dinoColors[i];
  }
  return engine::Color::white();
}

void DinosaurManager::Start() {
  // One name per roster slot, the player's included, so index i fits both lists; the name drawn
  // for the player goes unused.
  std::vector<std::string> names = PlayerNames::GetRandomNames(static_cast<int>(Dinosaurs.size()));
  for (size_t i = 0; i < Dinosaurs.size(); ++i) {
    Dinosaur* d = Dinosaurs[i].Get();
    if (!d) continue;
    float yaw;
    if (d->IsPlayer) {
      d->SetPlayerName(platform::StoredSettings::PlayerName());
      yaw = -135.0f;
    } else {
      d->SetPlayerName(names[i]);
      yaw = engine::Random::Range(0.0f, 360.0f);
    }
    d->transform().SetEulerAngles({0, yaw, 0});
    d->SetColor();
  }
  if (enemyIconViewer) enemyIconViewer->Init(static_cast<int>(Dinosaurs.size()));
  for (auto& d : Dinosaurs) {
    if (d) d->SetLevelTextColor(engine::Color::white(), WhiteBottomColor);
  }
}

// Seen from a level 4 player, a level 3 bot is green, level 4 white and level 5 red.
void DinosaurManager::ColorLabel(Dinosaur& bot, const Dinosaur& me) const {
  if (bot.Level == me.Level) bot.SetLevelTextColor(engine::Color::white(), WhiteBottomColor);
  else if (bot.Level < me.Level) bot.SetLevelTextColor(GreenUpColor, engine::Color::green());
  else bot.SetLevelTextColor(RedUpColor, engine::Color::red());
}

// Ties favour the player: at level 5 beside a level 5 bot the player leads, while a bot must be
// strictly above everyone else.
bool DinosaurManager::LeadsEveryone(const Dinosaur& from) const {
  for (const auto& ref : Dinosaurs) {
    const Dinosaur* d = ref.Get();
    if (!d || d == &from) continue;
    bool below = from.IsPlayer ? d->Level <= from.Level : d->Level < from.Level;
    if (!below) return false;
  }
  return true;
}

void DinosaurManager::UpdateLevel(Dinosaur& from) {
  if (enemyIconViewer) enemyIconViewer->UpdateLevel(from);
  Dinosaur* me = Player();
  if (me) {
    // The player's new level changes how every bot compares; a bot's own change affects only its
    // label.
    if (&from == me) {
      for (auto& ref : Dinosaurs) {
        if (ref && !ref->IsPlayer) ColorLabel(*ref, *me);
      }
    } else {
      ColorLabel(from, *me);
    }
  }
  // If from does not lead, the crown stays where it is.
  if (crown && LeadsEveryone(from)) from.SetCrown(*crown);
}
