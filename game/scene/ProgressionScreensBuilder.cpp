/*
 * Builds the progression widgets in code and hands them to the objects that run them. Each builder
 * creates its rectangles through UiFactory, then stores the parts that change later in the fields
 * of LevelManager, RankManager, RankUpDialog or GameClearResult. Control comes back through
 * callbacks: a tap on an upgrade button calls the LevelManager, while the rank-up strip and the
 * star are given as functions that build a new one per call. The file keeps no state between calls
 * besides its colour constants, so a second call to a builder adds a second set of widgets and
 * repoints the manager's single fields to it.
 */
#include "game/scene/ProgressionScreensBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/Gauge.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/progression/GameClearResult.h"
#include "game/progression/LevelManager.h"
#include "game/progression/RankManager.h"
#include "game/progression/RankUpDialog.h"
#include "game/scene/ProgressionArt.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;

namespace {

// This and kGold repeat the values in ScreensBuilder.cpp; a change to one copy leaves the other
// screens in the old colour.
const Color kShade = Color(0.05f, 0.07f, 0.12f, 0.55f);
const Color kGold = Color::FromBytes(255, 206, 64);

// The parts of one upgrade button the manager writes to.
struct UpgradeButton {
  engine::Button* button;
  engine::Text* price;
  engine::Text* rate;
  engine::Image* icon;
  engine::Image* priceBack;
};

// hint: what the upgrade does, in a few words under its multiplier.
UpgradeButton BuildUpgradeButton(Transform& panel, const std::string& name, const std::string& title,
                                 const std::string& hint, float x, const Color& color) {
  // The callers place three of these at x = -325, 0 and 325. At 300 wide that leaves gaps of 25,
  // and the outer edges at ±475 just fit the panel's ±480, so a wider button needs new positions
  // too.
  const Vector2 size{300, 310};
  engine::Image* back = UiFactory::Panel(panel, name, {0.5f, 0.5f}, {x, 0}, size, color);
  auto* button = back->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = back;
  // Out of reach reads as plainly grey, not just a paler colour.
  button->disabledColor = Color::FromBytes(120, 120, 120, 220);
  Transform& b = back->transform();
  UiFactory::Label(b, "Title", title, {0.5f, 0.5f}, {0, 118}, {280, 56}, 44);
  // Starting text only. The label goes back to the caller so the manager can write the real
  // multiplier, as with the price below.
  engine::Text* rate = UiFactory::Label(b, "Rate", "x1.00", {0.5f, 0.5f}, {0, 50}, {280, 80}, 70);
  rate->outlineWidth = 3.0f;
  engine::Text* what = UiFactory::Label(b, "Hint", hint, {0.5f, 0.5f}, {0, -17}, {290, 40}, 30);
  what->outlineWidth = 2.0f;
  engine::Image* priceBack =
      UiFactory::Panel(b, "PriceBack", {0.5f, 0.5f}, {0, -90}, {250, 80}, Color::black());
  // Kept out of hit tests, as is the icon on it, so a tap on these images counts for the button
  // behind them.
  priceBack->raycastTarget = false;
  engine::Image* icon = UiFactory::Panel(priceBack->transform(), "PriceIcon", {0.0f, 0.5f}, {42, 0}, {56, 56},
                                         Color::white(), false);
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  engine::Text* price =
      UiFactory::Label(priceBack->transform(), "Price", "200", {0.5f, 0.5f}, {28, 0}, {170, 70}, 50, kGold);
  return {button, price, rate, icon, priceBack};
}

// Copies the built parts into one upgrade's set of manager fields. Price and rate share a type,
// and so do icon and back, so swapped arguments still compile and only show as text or pictures in
// the wrong place.
void Wire(const UpgradeButton& u, engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& price,
          engine::Ref<engine::Text>& rate, engine::Ref<engine::Image>& icon,
          engine::Ref<engine::Image>& back) {
  button = u.button;
  price = u.price;
  rate = u.rate;
  icon = u.icon;
  back = u.priceBack;
}

// The upgrade screen keeps only the count; the results also need the icon, as the place stars head
// for.
struct CoinCounterParts {
  engine::Text* count;
  engine::Image* icon;
};

// A coin picture with a number beside it, at the top right of a screen.
CoinCounterParts CoinCounter(Transform& screen, const std::string& name) {
  engine::Image* back = UiFactory::Panel(screen, name + "Back", {1.0f, 1.0f}, {-190, -95}, {320, 96}, kShade);
  back->raycastTarget = false;
  engine::Image* icon = UiFactory::Panel(back->transform(), name + "Icon", {0.0f, 0.5f}, {50, 0}, {72, 72},
                                         Color::white(), false);
  icon->sprite = ProgressionArt::Coin();
  icon->raycastTarget = false;
  engine::Text* count =
      UiFactory::Label(back->transform(), name, "0", {0.5f, 0.5f}, {36, 0}, {230, 90}, 60, kGold);
  // Right-aligned, so the last digit stays put and a longer number grows toward the coin.
  count->alignment = engine::TextAnchor::MiddleRight;
  return {count, icon};
}

}  // namespace

void ProgressionScreensBuilder::BuildUpgradePanel(Transform& levelUpScreen, LevelManager& levels) {
  engine::RectTransform* panel =
      UiFactory::Rect(levelUpScreen, "UpgradePanel", {0.5f, 0.0f}, {0, 740}, {960, 310});
  Transform& p = *panel;
  UiFactory::WorldLabel(p, "UpgradeTitle", "UPGRADES", {0.5f, 1.0f}, {0, 45}, {600, 70}, 50);
  // The three Wire calls must come before the onClick lines below, which reach the buttons through
  // the manager's fields.
  Wire(BuildUpgradeButton(p, "PowerButton", "POWER", "kicks harder", -325, Color::FromBytes(226, 88, 72)), levels.powerButton,
       levels.powerGoldText, levels.powerRateText, levels.powerGoldImage, levels.powerGoldBackgroundImage);
  Wire(BuildUpgradeButton(p, "SpeedButton", "SPEED", "runs faster", 0, Color::FromBytes(66, 142, 236)), levels.speedButton,
       levels.speedGoldText, levels.speedRateText, levels.speedGoldImage, levels.speedGoldBackgroundImage);
  Wire(BuildUpgradeButton(p, "GrowthButton", "GROWTH", "grows sooner", 325, Color::FromBytes(84, 178, 84)),
       levels.growthButton, levels.growthGoldText, levels.growthRateText, levels.growthGoldImage,
       levels.growthGoldBackgroundImage);
  levels.havingCoinText = CoinCounter(levelUpScreen, "HavingCoinText").count;
  // The price icons were built without a sprite; the manager gets both the coin and the video
  // picture to put there.
  levels.coinImage = ProgressionArt::Coin();
  levels.playMovieImage = ProgressionArt::Video();
  // Each handler copies this Ref and tests it on every tap. Capturing the levels reference instead
  // would leave it dangling if a button outlived the manager.
  engine::Ref<LevelManager> manager(&levels);
  levels.powerButton->onClick.Add([manager] {
    if (manager) manager->LevelUpPower();
  });
  levels.speedButton->onClick.Add([manager] {
    if (manager) manager->LevelUpSpeed();
  });
  levels.growthButton->onClick.Add([manager] {
    if (manager) manager->LevelUpGrowth();
  });
}

void ProgressionScreensBuilder::BuildRank(Transform& screen, Transform& rankUpParent, RankManager& rank) {
  engine::Image* icon =
      UiFactory::Panel(screen, "RankIcon", {0.0f, 1.0f}, {95, -95}, {130, 130}, Color::white(), false);
  icon->raycastTarget = false;
  icon->preserveAspect = true;
  engine::Text* name =
      UiFactory::WorldLabel(screen, "RankName", "Bronze I", {0.0f, 1.0f}, {345, -65}, {340, 56}, 46);
  name->alignment = engine::TextAnchor::MiddleLeft;
  engine::Image* back = UiFactory::Panel(screen, "RankGauge", {0.0f, 1.0f}, {345, -122}, {340, 40}, kShade);
  back->raycastTarget = false;
  engine::Image* bar = UiFactory::Panel(back->transform(), "Bar", {0.0f, 0.0f}, {0, 0}, {0, 0}, kGold);
  bar->raycastTarget = false;
  auto* barRect = bar->rectTransform();
  // Both anchors sit on the gauge's left edge and span its full height. With the zero size below,
  // the bar starts with no width but as tall as its back, and the left pivot makes it widen to the
  // right only.
  barRect->SetAnchors({0, 0}, {0, 1});
  barRect->SetPivot({0, 0.5f});
  barRect->SetSizeDelta({0, 0});
  barRect->SetAnchoredPosition({0, 0});
  engine::Text* label =
      UiFactory::Label(back->transform(), "GaugeLabel", "0 / 100", {0.5f, 0.5f}, {0, 0}, {340, 40}, 30);
  label->outlineWidth = 2.0f;
  auto* gauge = back->gameObject().AddComponent<Orvane::UI::Gauge>();
  gauge->bar = barRect;
  gauge->label = label;
  rank.icon = icon;
  rank.rankNameText = name;
  rank.gauge = gauge;
  rank.rankSprites = ProgressionArt::RankSprites();
  rank.canvas = &rankUpParent;
  // Stands in for a prefab: each call builds a fresh, hidden strip under the parent it is given.
  // It captures nothing, so it stays valid after this method returns.
  rank.rankUpDialogPrefab = [](Transform& parent) { return BuildRankUpStrip(parent); };
}

RankUpDialog* ProgressionScreensBuilder::BuildRankUpStrip(Transform& parent) {
  engine::CanvasGroup* group = UiFactory::Screen(parent, "RankUpStrip");
  // Hidden from the start, so the empty text and blank picture don't show before a rank is filled
  // in.
  CanvasGroupExtensions::Hide(*group);
  // A strip on the end panel, not a dialog: nothing on it takes a tap.
  Transform& d = group->transform();
  // The same 860 by 84 as RankUpArea in ScreensBuilder.cpp. The title spans -420 to -90, the
  // picture -76 to -4 and the text 10 to 390, so a wider part runs into its neighbour.
  engine::Image* back = UiFactory::Panel(d, "Back", {0.5f, 0.5f}, {0, 0}, {860, 84}, Color::FromBytes(92, 64, 16, 220));
  back->raycastTarget = false;
  UiFactory::Label(d, "Title", "RANK UP!", {0.5f, 0.5f}, {-255, 0}, {330, 80}, 54, kGold);
  engine::Image* image = UiFactory::Panel(d, "RankImage", {0.5f, 0.5f}, {-40, 0}, {72, 72}, Color::white(), false);
  image->raycastTarget = false;
  image->preserveAspect = true;
  engine::Text* text = UiFactory::Label(d, "RankText", "", {0.5f, 0.5f}, {200, 0}, {380, 80}, 52);
  auto* dialog = group->gameObject().AddComponent<RankUpDialog>();
  dialog->canvasGroup = group;
  dialog->rankImage = image;
  dialog->rankText = text;
  return dialog;
}

GameClearResult* ProgressionScreensBuilder::BuildResults(Transform& finishScreen) {
  engine::RectTransform* table =
      UiFactory::Rect(finishScreen, "ResultsTable", {0.5f, 0.0f}, {0, 1170}, {780, 384});
  auto* result = table->gameObject().AddComponent<GameClearResult>();
  for (int i = 0; i < GameClearResult::RowCount; ++i) {
    // Rows are 64 apart and 58 high, leaving gaps of 6. Six rows run from y = 160 down to 160 - 5
    // * 64 = -160 and fill the table's 384; another RowCount needs a new start and table height.
    const float y = 160.0f - static_cast<float>(i) * 64.0f;
    engine::Image* row = UiFactory::Panel(*table, "Row" + std::to_string(i + 1), {0.5f, 0.5f}, {0, y},
                                          {780, 58}, Color(1, 1, 1, 0.12f));
    row->raycastTarget = false;
    Transform& r = row->transform();
    UiFactory::Label(r, "Place", std::to_string(i + 1), {0.0f, 0.5f}, {50, 0}, {70, 60}, 44, kGold);
    engine::Text* name = UiFactory::Label(r, "Name", "", {0.0f, 0.5f}, {340, 0}, {480, 60}, 42);
    name->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text* score = UiFactory::Label(r, "Score", "", {1.0f, 0.5f}, {-100, 0}, {170, 60}, 44);
    score->alignment = engine::TextAnchor::MiddleRight;
    // Names and scores are pushed in step, so index i in both lists is the row of place i + 1.
    result->playerNames.push_back(name);
    result->scores.push_back(score);
  }
  CoinCounterParts counter = CoinCounter(finishScreen, "CurrentGold");
  result->currentGold = counter.count;
  result->starDestination = &counter.icon->transform();
  // Returns a new star object per call, centred on the given parent; moving and removing it is
  // left to the caller.
  result->starPrefab = [](Transform& parent) {
    engine::Image* star =
        UiFactory::Panel(parent, "Star", {0.5f, 0.5f}, {0, 0}, {70, 70}, Color::white(), false);
    star->sprite = ProgressionArt::Star();
    star->raycastTarget = false;
    return &star->gameObject();
  };
  return result;
}
