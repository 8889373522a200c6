/*
 * Checks how the player is set apart from the bots by skin, label and crown, and how the name and
 * stage texts are filled in. The fixture loads nothing itself, so each test calls LoadMain, after
 * any setting that the load has to see.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/StoredSettings.h"
#include "support/MatchFixture.h"

namespace {

class PlayerLookTest : public MatchTest {};

TEST_F(PlayerLookTest, NoBotWearsThePlayersSkinAndThePlayersMarksStandOut) {
  for (int run = 0; run < 4; ++run) {  // several draws of the bots' skins
    LoadMain();
    Step(2);
    // Compares the shared materials by address, so two dinosaurs in the same skin would show the
    // same pointer.
    const engine::Material* mine = player().skin->sharedMaterial().get();
    for (const auto& d : DinosaurManager::Instance()->Dinosaurs) {
      if (!d->IsPlayer) {
        EXPECT_NE(d->skin->sharedMaterial().get(), mine) << "run " << run;
      }
    }
  }
  // Taken after the loop, so that both labels belong to the last scene loaded.
  const engine::TextMesh& own = *player().dinosaurLevel;
  const engine::TextMesh& rival = *bot(0).dinosaurLevel;
  EXPECT_TRUE(own.drawOnTop) << "no building cuts the player's label";
  EXPECT_FALSE(rival.drawOnTop);
  EXPECT_LT(own.fontSize, rival.fontSize);
  EXPECT_NE(own.outlineColor, rival.outlineColor);
  EXPECT_GT(rival.outlineWidth, 0.0f) << "every label over the world is outlined";
  StartMatch();
  Step();
  engine::Vector3 ahead = own.transform().position() - player().transform().position();
  EXPECT_LT(ahead.z, 0.0f) << "the player's label stands on the camera's side, not over the way ahead";
  EXPECT_TRUE(DinosaurManager::Instance()->crown->GetComponent<engine::MeshRenderer>()->drawOnTop);
}

TEST_F(PlayerLookTest, AnEmptiedNameFieldKeepsPlayer) {
  LoadMain();
  Step(2);
  // An empty name and one of spaces alone both fall back to the default, and the stored name, the
  // input field and the label over the player must agree.
  for (const char* blank : {"", "   "}) {
    game().OnSetPlayerName(blank);
    EXPECT_EQ(platform::StoredSettings::PlayerName(), "Player");
    EXPECT_EQ(game().playerNameField->text(), "Player");
    EXPECT_EQ(player().dinosaurLevel->text(), "Player\nLv.1");
  }
  game().OnSetPlayerName("<b>Rex</b>");
  // Markup is stored exactly as typed.
  EXPECT_EQ(platform::StoredSettings::PlayerName(), "<b>Rex</b>");
}

}  // namespace

namespace {

// Unnamed namespaces in one source file are the same namespace, so the fixture declared above can
// be used here.
TEST_F(PlayerLookTest, TheStageTextShowsTheStagePlayed) {
  Game::ForcedStage = 3;
  LoadMain();
  Step(2);
  auto* stage = engine::GameObject::Find("StageText")->GetComponent<engine::Text>();
  EXPECT_EQ(stage->text(), "STAGE 3");
}

}  // namespace
