#include "game/opponents/EnemyIconViewer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/opponents/EnemyIcon.h"
#include "game/presentation/ModalPanel.h"

void EnemyIconViewer::Init(int num) {
  inited = true;
  // Room for every marker now, so no frame of play allocates.
  shown_.reserve(static_cast<size_t>(std::max(num, 0)));
  placed_.reserve(static_cast<size_t>(std::max(num, 0)));
  DinosaurManager* manager = DinosaurManager::Instance();
  if (!enemyIconPrefab || !manager) return;
  for (int i = 0; i < num; ++i) {
    EnemyIcon* icon = enemyIconPrefab(transform());
    if (!icon) continue;
    icon->transform().SetPosition({10000, 10000, 10000});
    enemyIcons.emplace_back(icon);
    if (static_cast<size_t>(i) < manager->Dinosaurs.size() && manager->Dinosaurs[static_cast<size_t>(i)]) {
      icon->Init(*manager->Dinosaurs[static_cast<size_t>(i)]);
    }
  }
}

void EnemyIconViewer::UpdateLevel(const Dinosaur& dinosaur) {
  DinosaurManager* manager = DinosaurManager::Instance();
  if (!manager) return;
  for (size_t i = 0; i < manager->Dinosaurs.size() && i < enemyIcons.size(); ++i) {
    if (manager->Dinosaurs[i].Get() == &dinosaur && enemyIcons[i]) enemyIcons[i]->SetLevel(dinosaur.Level);
  }
}

void EnemyIconViewer::HideAll() {
  for (const auto& icon : enemyIcons) {
    if (icon) icon->SetShown(false);
  }
}

// After the frame's movement and the camera's follow, so markers sit where
// the picture shows the dinosaurs.
void EnemyIconViewer::LateUpdate() {
  if (!inited) return;
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  // Markers are for play: the title, the end panels and anything laid over
  // the city keep the edges clean.
  const bool playing = Game::Exists() && Game::Instance()->IsStarted && !Game::Instance()->IsFinished;
  if (!player || !playing || ModalPanel::AnyShown()) {
    HideAll();
    return;
  }
  const auto& dinos = manager->Dinosaurs;
  shown_.clear();
  const engine::Vector3 at = player->transform().position();
  for (size_t i = 0; i < enemyIcons.size(); ++i) {
    EnemyIcon* icon = enemyIcons[i].Get();
    if (!icon) continue;
    Dinosaur* d = i < dinos.size() ? dinos[i].Get() : nullptr;
    // A dead rival is no threat and no prey; a marker pointing at its body
    // would only send the player chasing nothing.
    if (!d || d->IsDead()) {
      icon->SetShown(false);
      continue;
    }
    icon->UpdatePos(player->transform(), d->transform());
    icon->CompareWith(*player);
    if (icon->IsShown()) {
      shown_.push_back({icon, (d->transform().position() - at).magnitude(), d->Level > player->Level});
    }
  }
  KeepNearestAndThreats(shown_);
  SpreadApart();
}

void EnemyIconViewer::KeepNearestAndThreats(std::vector<Shown>& shown) const {
  std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.distance < b.distance; });
  int others = 0;
  std::erase_if(shown, [&](const Shown& s) {
    if (s.threat || others++ < nearestShown) return false;
    s.icon->SetShown(false);
    return true;
  });
}

// Two rivals in nearly the same direction would stack their markers into
// one blot: they slide apart along their edge, the nearest staying put.
void EnemyIconViewer::SpreadApart() {
  placed_.clear();
  for (const Shown& s : shown_) placed_.push_back(s.icon);
  EdgeMarker::SpreadApart(placed_);
}
