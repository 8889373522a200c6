/*
 * Assembles the achievements screen in code. Build adds the viewer to the screen's own object,
 * lays out the panel, title, row container and close button, and hands the viewer a template
 * function. No row is made here: each call of that function runs BuildRow, which creates one row
 * under the given parent and connects its texts, gauge and gold image to the AchievementRow.
 */
#include "game/scene/AchievementListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/progression/AchievementRow.h"
#include "game/progression/AchievementViewer.h"
#include "game/scene/UiFactory.h"
#include "game/scene/UiPalette.h"

using engine::Color;
using engine::Transform;

namespace {

constexpr float kRowWidth = 900.0f;
constexpr float kRowHeight = 170.0f;

AchievementRow* BuildRow(Transform& parent) {
  engine::Image* back = UiFactory::Panel(parent, "AchievementRow", {0.5f, 1.0f}, {0, 0}, {kRowWidth, kRowHeight},
                                         Color::FromBytes(40, 52, 80, 235));
  // The row's background takes no pointer hits.
  back->raycastTarget = false;
  Transform& r = back->transform();
  auto* row = back->gameObject().AddComponent<AchievementRow>();
  row->description = UiFactory::Label(r, "Description", "", {0.0f, 1.0f}, {330, -50}, {620, 70}, 46);
  row->description->alignment = engine::TextAnchor::MiddleLeft;
  UiFactory::Panel(r, "GaugeBack", {0.0f, 0.0f}, {330, 50}, {620, 34}, Color(0, 0, 0, 0.4f));
  // Same place and size as GaugeBack, so the dark strip shows wherever the horizontal fill does
  // not reach. The ratio text below uses the same rectangle.
  row->gauge = UiFactory::Panel(r, "Gauge", {0.0f, 0.0f}, {330, 50}, {620, 34}, Color::FromBytes(90, 210, 120), false);
  row->gauge->type = engine::ImageType::Filled;
  row->gauge->fillMethod = engine::FillMethod::Horizontal;
  row->ratioText = UiFactory::Label(r, "RatioText", "", {0.0f, 0.0f}, {330, 50}, {620, 34}, 30);
  row->goldImage = UiFactory::Panel(r, "GoldImage", {1.0f, 0.5f}, {-160, 0}, {70, 70}, UiPalette::Gold, false);
  row->goldImage->sprite = engine::Sprite::Create(engine::TextureGenerator::Circle(64, 0.1f));
  row->goldText = UiFactory::Label(r, "GoldText", "0", {1.0f, 0.5f}, {-70, 0}, {110, 80}, 54, UiPalette::Gold);
  return row;
}

}  // namespace

AchievementViewer* AchievementListBuilder::Build(engine::CanvasGroup& screen) {
  Transform& s = screen.transform();
  auto* viewer = s.gameObject().AddComponent<AchievementViewer>();
  viewer->canvasGroup = &screen;
  UiFactory::Panel(s, "AchievementPanel", {0.5f, 0.5f}, {0, 40}, {980, 1400}, Color(0.05f, 0.07f, 0.12f, 0.8f));
  UiFactory::Label(s, "AchievementTitle", "ACHIEVEMENTS", {0.5f, 0.5f}, {0, 620}, {900, 120}, 90, UiPalette::Gold);
  // Five rows with their gaps need 5 * 170 + 4 * 24 = 946 of the 1000 units of height; a sixth
  // would bring it to 1140.
  engine::RectTransform* content = UiFactory::Rect(s, "AchievementContent", {0.5f, 0.5f}, {0, 40}, {kRowWidth, 1000});
  auto* layout = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = 24.0f;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  viewer->content = content;
  viewer->rowTemplate = [](Transform& parent) { return BuildRow(parent); };
  engine::Button* close = UiFactory::Button(s, "AchievementCloseButton", "OK", {0.5f, 0.5f}, {0, -560}, {480, 140},
                                            Color::FromBytes(64, 196, 96));
  engine::Ref<AchievementViewer> ref(viewer);
  // The handler holds a Ref rather than the raw pointer, so a click after the viewer is gone does
  // nothing.
  close->onClick.Add([ref] {
    if (ref) ref->Close();
  });
  return viewer;
}
