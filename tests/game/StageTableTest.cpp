/*
 * Checks how the stage table is read and how a stage's rule shapes the match built from it. The
 * first test parses its own JSON and asks for rules directly. The others use the shared table, one
 * as packaged and one replaced by a single rule before the scene loads. The order matters there:
 * the table and the forced stage must be set before LoadMain, because the rivals, crowds and
 * colours are checked on the scene it builds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/core/SettingsReader.h"
#include "game/city/CityManager.h"
#include "game/city/HumanMaker.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/Game.h"
#include "game/match/StageTable.h"
#include "support/MatchFixture.h"

namespace {

// Takes the same path as the packaged asset, through SettingsReader. Malformed JSON makes parse
// throw, which fails the test at that point.
StageTable Read(const char* text) {
  StageTable table;
  const nlohmann::json document = nlohmann::json::parse(text);
  Orvane::SettingsReader reader(document, "StageTable.json");
  table.ReadSettings(reader);
  return table;
}

// Rows apply from their stage until the next one, in whatever order the
// asset lists them; the first two stages never read the table; numbers a
// stage cannot play are set right.
TEST(StageTable, EachStageTakesTheLastRowAtOrBelowItAndTheFirstTwoKeepTheirRules) {
  // The rows are out of order on purpose. Stage 5 asks for 30 rivals, which becomes 14, and for
  // levels 4 to 2, which becomes 4 to 4. The row for stage 2 must have no effect.
  const StageTable table = Read(R"({"stages": [
      {"stage": 5, "rivals": 30, "rivalLevelMin": 4, "rivalLevelMax": 2, "meteorIntervalMin": 1.5},
      {"stage": 3, "rivals": 10, "rivalLevelMin": 2, "rivalLevelMax": 3, "chaseBoldness": 1.5, "lightColor": "#ff8000"},
      {"stage": 2, "rivals": 1}]})");
  struct Case {
    int stage, rivals, levelMin, levelMax;
    float interval;
  };
  // Stage 4 has no row and takes that of stage 3, and stage 40 takes that of stage 5. A row that
  // leaves out the interval gets 3.0.
  const Case cases[] = {{1, 14, 1, 1, 3.0f}, {2, 14, 1, 1, 3.0f}, {3, 10, 2, 3, 3.0f},
                        {4, 10, 2, 3, 3.0f}, {5, 14, 4, 4, 1.5f}, {40, 14, 4, 4, 1.5f}};
  for (const Case& c : cases) {
    const StageRule& rule = table.RuleFor(c.stage);
    EXPECT_EQ(rule.rivals, c.rivals) << c.stage;
    EXPECT_EQ(rule.rivalLevelMin, c.levelMin) << c.stage;
    EXPECT_EQ(rule.rivalLevelMax, c.levelMax) << c.stage;
    EXPECT_FLOAT_EQ(rule.meteorIntervalMin, c.interval) << c.stage;
    // The upper interval may not fall below the lower one. In these cases the lower one stays
    // under 5, so 5 is expected.
    EXPECT_FLOAT_EQ(rule.meteorIntervalMax, std::max(5.0f, c.interval)) << c.stage;
  }
  EXPECT_EQ(table.RuleFor(4).Light(), engine::Color::FromBytes(255, 128, 0));
  EXPECT_FALSE(table.RuleFor(5).Light().has_value()) << "no colour: the usual light";
  // Stage 2 keeps a boldness of 1, not the 1.5 that the table gives from stage 3 on.
  EXPECT_FLOAT_EQ(table.RuleFor(2).chaseBoldness, 1.0f);
}

class StageRulesInMatchTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The table is shared by the whole process, so it is copied here and put back in TearDown, or
    // the single rule set below would reach later tests.
    saved = StageTable::Instance().stages;
  }
  void TearDown() override {
    StageTable::Instance().stages = saved;
    MatchTest::TearDown();
  }
  std::vector<StageRule> saved;
};

TEST_F(StageRulesInMatchTest, ThePackagedTableRisesStageByStage) {
  const StageTable& table = StageTable::Instance();
  ASSERT_FALSE(table.stages.empty());
  // Starting one past the first table stage means that both rules compared come from the table.
  // Equal neighbours pass, so a stage may keep a value but not ease it.
  for (int stage = StageTable::FirstTableStage + 1; stage <= 6; ++stage) {
    const StageRule& before = table.RuleFor(stage - 1);
    const StageRule& rule = table.RuleFor(stage);
    EXPECT_GE(rule.rivalLevelMax, before.rivalLevelMax) << stage;
    EXPECT_GE(rule.chaseBoldness, before.chaseBoldness) << stage;
    EXPECT_LE(rule.meteorIntervalMin, before.meteorIntervalMin) << stage;
    EXPECT_LE(rule.crowdDensity, before.crowdDensity) << stage;
  }
}

// A stage from the table builds its city by it: the rivals, their starting
// level, the crowds and the light and sky.
TEST_F(StageRulesInMatchTest, AStageFromTheTableFieldsItsRivalsCrowdsAndLook) {
  StageRule rule;
  rule.stage = 3;
  rule.rivals = 5;
  // Equal bounds leave one possible level, so each rival can be checked for exactly 3.
  rule.rivalLevelMin = rule.rivalLevelMax = 3;
  rule.crowdDensity = 0.5f;
  rule.lightColor = "#ffd080";
  rule.skyColor = "#203050";
  StageTable::Instance().stages = {rule};
  Game::ForcedStage = 3;
  LoadMain();
  Step(3);
  const auto& dinosaurs = DinosaurManager::Instance()->Dinosaurs;
  // Five rivals and the player make six.
  ASSERT_EQ(dinosaurs.size(), 6u);
  for (const auto& d : dinosaurs) EXPECT_EQ(d->Level, d->IsPlayer ? 1 : 3);
  EXPECT_EQ(HumanMaker::Instance()->humans.size(), static_cast<size_t>(HumanMaker::InitialCrowds / 2));
  EXPECT_EQ(CityManager::Instance()->light->color, engine::Color::FromBytes(255, 208, 128));
  EXPECT_EQ(engine::Camera::main()->backgroundColor, engine::Color::FromBytes(32, 48, 80));

  // The replaced table is still in place, yet stage 2 must ignore it: the usual 14 rivals and the
  // player make 15, with the full crowds.
  Game::ForcedStage = 2;
  LoadMain();
  Step(3);
  EXPECT_EQ(DinosaurManager::Instance()->Dinosaurs.size(), 15u) << "the second stage keeps its rules";
  EXPECT_EQ(HumanMaker::Instance()->humans.size(), static_cast<size_t>(HumanMaker::InitialCrowds));
}

}  // namespace
