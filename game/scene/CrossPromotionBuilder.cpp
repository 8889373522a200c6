/*
 * Puts a promotion card on the title screen, or nothing when there is no promotion manager. Build
 * makes the card and puts it to sleep, then adds the player, the button, the texts and the clip,
 * and wakes it only when the player's references are all set.
 */
#include "game/scene/CrossPromotionBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/crosspromotion/CrossPromotionAdManager.h"
#include "framework/crosspromotion/CrossPromotionAdPlayer.h"
#include "framework/crosspromotion/UIVideoPlayer.h"
#include "framework/crosspromotion/VideoPlayer.h"
#include "game/presentation/OrientationLayout.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using engine::Vector2;

namespace {
// Top right, under the logo and clear of the coin counter, where a glance from the START button finds it.
const Vector2 kAnchor{1.0f, 1.0f};
const Vector2 kOffset{-200, -790};
const Vector2 kCard{340, 270};
// Narrower than the card by 28, so 14 stays free on each side; the height leaves 94 for the badge
// above and the title below.
const Vector2 kClip{312, 176};

// Returns the title label, made empty because its text is not known here; the badge's wording is
// fixed. The title ignores raycasts so that a tap on it reaches the card's button.
engine::Text* BuildTexts(engine::Transform& card) {
  UiFactory::Label(card, "CrossPromotionBadge", "OUR GAMES", {0.5f, 1.0f}, {0, -20}, {300, 34}, 26,
                   Color::FromBytes(255, 214, 90));
  engine::Text* title = UiFactory::Label(card, "CrossPromotionTitle", "", {0.5f, 0.0f}, {0, 26}, {320, 44}, 34);
  title->raycastTarget = false;
  return title;
}

// The image, the video player and its UI counterpart share one object; only the UI one is handed
// to the card's player.
void BuildClip(engine::Transform& card, Orvane::CrossPromotion::CrossPromotionAdPlayer& player) {
  engine::RectTransform* rect = UiFactory::Rect(card, "CrossPromotionClip", {0.5f, 0.5f}, {0, 6}, kClip);
  auto* image = rect->gameObject().AddComponent<engine::RawImage>();
  image->raycastTarget = false;
  rect->gameObject().AddComponent<Orvane::CrossPromotion::VideoPlayer>();
  player.uiVideoPlayer = rect->gameObject().AddComponent<Orvane::CrossPromotion::UIVideoPlayer>();
}
}  // namespace

void CrossPromotionBuilder::Build(engine::Transform& titleScreen, OrientationLayout* layout) {
  if (!Orvane::CrossPromotion::CrossPromotionAdManager::Exists()) return;
  engine::Image* back = UiFactory::Panel(titleScreen, "CrossPromotion", kAnchor, kOffset, kCard, Color(0, 0, 0, 0.55f));
  engine::GameObject& card = back->gameObject();
  // Asleep while it is put together: the player starts its clip as it wakes.
  card.SetActive(false);
  auto* player = card.AddComponent<Orvane::CrossPromotion::CrossPromotionAdPlayer>();
  player->canvasGroup = card.AddComponent<engine::CanvasGroup>();
  auto* button = card.AddComponent<engine::Button>();
  button->targetGraphic = back;
  player->crossPromotionAdButton = button;
  player->adTitle = BuildTexts(back->transform());
  BuildClip(back->transform(), *player);
  // The layout may be null; the card then keeps the one placement given by kAnchor and kOffset.
  if (layout) layout->Add(*back->rectTransform(), {0.78f, 0.5f}, {0, -345}, 0.72f);
  card.SetActive(true);
}
