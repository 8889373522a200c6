/*
 * Runs match rules headless on throwaway data. SetUp starts the engine, points the data directory
 * at a temporary folder, resets the singletons and the static Game values that would otherwise
 * carry over between tests, then registers the scenes. It loads none, so a test calls LoadMain
 * before StartMatch or the accessors, which dereference singletons unchecked. TearDown destroys
 * the engine before the stores and the override it ran on.
 */
#pragma once

#include <memory>

#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/storage/AutoOverwriteValueStore.h"
#include "framework/storage/ObjectStorage.h"
#include "framework/user/UserDataManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/scene/GameScenes.h"
#include "platform/DataDirectory.h"
#include "fakes/FakePreferenceStore.h"
#include "support/EngineFixture.h"
#include "support/FrameworkReset.h"
#include "support/TempDir.h"

/// A headless engine with the real scene "Main" loaded, on fresh stored
/// data, so match rules are tested on real scene objects.
class MatchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    platform::DataDirectory::SetOverride(dataDir_.path());
    ResetStores();
    Game::ContinuousFailed = 0;
    Game::ForcedStage = 0;
    engine::HeadlessRunner::InstallModules(engine());
    GameScenes::Register();
  }
  void TearDown() override {
    EngineTest::TearDown();
    ResetStores();
    platform::DataDirectory::SetOverride("");
  }
  static void ResetStores() { ResetFrameworkSingletons(); }
  void LoadMain() { ASSERT_TRUE(engine().scenes().LoadSceneNow(GameScenes::MainSceneName)); }
  Game& game() { return *Game::Instance(); }
  Dinosaur& player() { return *DinosaurManager::Instance()->Player(); }
  // Element 0 is skipped: bot(0) is element 1, and at() throws when the index is out of range.
  Dinosaur& bot(int i) { return *DinosaurManager::Instance()->Dinosaurs.at(static_cast<size_t>(i + 1)); }
  /// Taps start once it is accepted and runs until "GO!".
  void StartMatch() {
    Step(16);
    game().GameStart();
    // Gives up after 200 frames, about 6.7 seconds of game time, so a match that never starts
    // fails below instead of hanging.
    for (int i = 0; i < 200 && !game().IsStarted; ++i) Step();
    ASSERT_TRUE(game().IsStarted);
  }

  platform::FakePreferenceStore prefs_;

 private:
  TempDir dataDir_;
};
