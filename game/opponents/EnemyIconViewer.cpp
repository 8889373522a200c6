#include "game/opponents/EnemyIconViewer.h"

#include "engine/core/GameObject.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/opponents/EnemyIcon.h"

void EnemyIconViewer::Init(int num) {
  inited = true;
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

// After the frame's movement and the camera's follow, so markers sit where
// the picture shows the dinosaurs.
void EnemyIconViewer::LateUpdate() {
  if (!inited) return;
  DinosaurManager* manager = DinosaurManager::Instance();
  if (!manager) return;
  const auto& dinos = manager->Dinosaurs;
  Dinosaur* player = manager->Player();
  for (size_t i = 0; i < enemyIcons.size(); ++i) {
    EnemyIcon* icon = enemyIcons[i].Get();
    if (!icon) continue;
    Dinosaur* d = i < dinos.size() ? dinos[i].Get() : nullptr;
    // A dead rival is no threat and no prey; a marker pointing at its body
    // would only send the player chasing nothing.
    if (!d || d->IsDead() || !player) {
      icon->SetShown(false);
      continue;
    }
    icon->UpdatePos(player->transform(), d->transform());
    icon->CompareWith(*player);
  }
}
