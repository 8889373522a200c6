/*
 * Maps the main scene's name to a callback that runs MainSceneBuilder::Build.
 */
#include "game/scene/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scene/MainSceneBuilder.h"

void GameScenes::Register() {
  engine::SceneManager::RegisterScene(MainSceneName, [](engine::Scene& scene) { MainSceneBuilder::Build(scene); });
}
