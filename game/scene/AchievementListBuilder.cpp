/*
 * Assembles the achievement list in code and hands its parts to an AchievementViewer. Build
 * attaches the viewer to the screen's own object, then lays out a title, a clipped scrolling
 * window and a hidden note. It makes no rows itself: the viewer receives BuildRow as its template,
 * along with the content to put rows in. The window's height and the viewer's visibleRows both
 * come from kRowsShown, so they stay in step.
 */
#include "game/scene/AchievementListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/progression/AchievementRow.h"
#include "game/progression/AchievementViewer.h"
#include "game/scene/UiFactory.h"
#include "game/scene/UiPalette.h"

using engine::Color;
using engine::Transform;

namespace {

constexpr float kRowWidth = 860.0f;
constexpr float kRowHeight = 58.0f;
constexpr int kRowsShown = 5;
constexpr float kSpacing = 8.0f;

// One compact line per goal: what it asks, how far along, what it pays.
AchievementRow* BuildRow(Transform& parent) {
  // The pieces sit side by side across the 860 units, each placed by its centre: description 15 to
  // 495, gauge 510 to 720, coin 740 to 780, amount 780 to 856. Widening one means moving its
  // neighbours.
  engine::Image* back = UiFactory::Panel(parent, "AchievementRow", {0.5f, 1.0f}, {0, 0}, {kRowWidth, kRowHeight},
                                         Color::FromBytes(40, 52, 80, 235));
  back->raycastTarget = false;
  Transform& r = back->transform();
  auto* row = back->gameObject().AddComponent<AchievementRow>();
  row->description = UiFactory::Label(r, "Description", "", {0.0f, 0.5f}, {255, 0}, {480, 54}, 32);
  row->description->alignment = engine::TextAnchor::MiddleLeft;
  // Backing, fill and ratio text share one place and are made in drawing order, so the fill covers
  // the backing and the text stays on top.
  UiFactory::Panel(r, "GaugeBack", {0.0f, 0.5f}, {615, 0}, {210, 28}, Color(0, 0, 0, 0.4f));
  row->gauge = UiFactory::Panel(r, "Gauge", {0.0f, 0.5f}, {615, 0}, {210, 28}, Color::FromBytes(90, 210, 120), false);
  // A filled image shows only its fill amount: at one half, 105 of the 210 units.
  row->gauge->type = engine::ImageType::Filled;
  row->gauge->fillMethod = engine::FillMethod::Horizontal;
  row->ratioText = UiFactory::Label(r, "RatioText", "", {0.0f, 0.5f}, {615, 0}, {210, 28}, 22);
  // Numbers stay on one line whatever their length: "150" never becomes "15 / 0".
  row->ratioText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  row->goldImage = UiFactory::Panel(r, "GoldImage", {1.0f, 0.5f}, {-100, 0}, {40, 40}, UiPalette::Gold, false);
  row->goldImage->sprite = engine::Sprite::Create(engine::TextureGenerator::Circle(64, 0.1f));
  row->goldText = UiFactory::Label(r, "GoldText", "0", {1.0f, 0.5f}, {-42, 0}, {76, 54}, 36, UiPalette::Gold);
  row->goldText->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  return row;
}

}  // namespace

AchievementViewer* AchievementListBuilder::Build(engine::CanvasGroup& screen, const engine::Vector2& top) {
  Transform& s = screen.transform();
  auto* viewer = s.gameObject().AddComponent<AchievementViewer>();
  viewer->canvasGroup = &screen;
  UiFactory::Label(s, "AchievementTitle", "ACHIEVEMENTS", {0.5f, 0.5f}, {top.x, top.y - 20}, {kRowWidth, 40}, 34,
                   UiPalette::Gold);
  // A window of a few rows; a longer list scrolls inside it and never
  // reaches the buttons under it.
  const float height = kRowsShown * (kRowHeight + kSpacing) - kSpacing;
  // Five rows of 58 with four gaps of 8 make a height of 322. The title takes the 40 units below
  // top.y, so the window starts 6 units under it, at top.y - 46, and ends at top.y - 368.
  engine::Image* window = UiFactory::Panel(s, "AchievementView", {0.5f, 0.5f}, {top.x, top.y - 46 - height * 0.5f},
                                           {kRowWidth, height}, Color::clear(), false);
  window->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = window->gameObject().AddComponent<engine::ScrollRect>();
  engine::RectTransform* content =
      UiFactory::Rect(*window->rectTransform(), "AchievementContent", {0.5f, 1.0f}, {0, 0}, {kRowWidth, height});
  // With anchor and pivot both at the top, position 0 puts the content's top edge on the window's,
  // and added rows extend it downwards.
  content->SetPivot({0.5f, 1.0f});
  content->SetAnchoredPosition({0, 0});
  auto* layout = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = kSpacing;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // The content's height follows its rows: eight rows need 8 * 58 + 7 * 8 = 520, so 198 units are
  // left to scroll.
  layout->fitHeightToChildren = true;
  scroll->content = content;
  scroll->viewport = window->rectTransform();
  viewer->content = content;
  viewer->scroll = scroll;
  viewer->visibleRows = kRowsShown;
  viewer->rowTemplate = [](Transform& parent) { return BuildRow(parent); };
  // Shares the title's line, with its right edge at top.x + 430, flush with the rows. It starts
  // empty and inactive.
  viewer->moreText = UiFactory::Label(s, "AchievementMore", "", {0.5f, 0.5f}, {top.x + kRowWidth * 0.5f - 90, top.y - 20},
                                      {180, 40}, 30);
  viewer->moreText->gameObject().SetActive(false);
  return viewer;
}
