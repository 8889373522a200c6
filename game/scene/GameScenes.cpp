#include "game/scene/GameScenes.h"

#include "engine/core/SceneManager.h"

void GameScenes::Register() {
  // The city, the dinosaurs and the match screens are built here as the
  // match code arrives; until then "Main" loads as an empty world.
  engine::SceneManager::RegisterScene(MainSceneName, [](engine::Scene&) {});
}
