/*
 * Builds the skin screen, its opening button and the egg dialog as trees of interface objects, and
 * wires their clicks to SkinSelector and UnlockSkinDialog. Build creates the selector first, then
 * passes it to the tab, gauge, grid and shop builders, which fill its fields and hook up its
 * methods. Grid cells and the egg dialog are handed out as functions instead, and each call makes
 * one more under the given parent. Click handlers capture an engine::Ref and test it before
 * calling through it.
 */
#include "game/scene/SkinScreenBuilder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/user/SkinManager.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/presentation/ModalPanel.h"
#include "game/presentation/OrientationLayout.h"
#include "game/progression/SkinItem.h"
#include "game/progression/SkinSelector.h"
#include "game/progression/UnlockSkinDialog.h"
#include "game/scene/UiFactory.h"
#include "game/scene/UiPalette.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr int kColumns = 4;
// The pitch of the grid, not the size of what is seen: thumbnails are 200 wide, so neighbours
// stand 35 apart. Four columns make the grid 940 wide.
constexpr float kCell = 235.0f;

// An egg of cream with speckles; the upper half (top) or the lower half,
// split along a zigzag crack.
std::shared_ptr<engine::Sprite> EggHalf(bool top) {
  // The 4:5 shape matches the 200 x 250 and 400 x 500 panels that show the egg, so it is not
  // stretched.
  constexpr int w = 160, h = 200;
  auto t = engine::Texture::Painted(w, h, [top](engine::Texture& tex) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Pixel centres map to -1..1 both ways: column 0 gives about -0.994 and column 159 about
        // 0.994. Row 0 is the bottom of the egg.
        const float u = (static_cast<float>(x) + 0.5f) / w * 2.0f - 1.0f;
        const float v = (static_cast<float>(y) + 0.5f) / h * 2.0f - 1.0f;
        // Narrower at the top, as eggs are.
        const float rx = 0.92f * (1.0f - 0.18f * v);
        // The half-width rx runs from about 1.09 at the bottom to 0.75 at the top, so the divisor
        // cannot reach zero.
        const bool inside = u * u / (rx * rx) + v * v <= 1.0f;
        // A triangle wave with five teeth across the egg, between -0.02 and 0.06: u = 0 gives
        // 0.06, u = 0.2 gives -0.02. Adding 10 keeps the argument of fmod positive; for a negative
        // one fmod returns a negative remainder and the teeth would break left of the middle.
        const float crack = 0.08f * std::fabs(std::fmod(u * 5.0f + 10.0f, 2.0f) - 1.0f) - 0.02f;
        // The two tests are exact opposites, so every pixel of the egg belongs to one half. Laid
        // over each other, the halves close without a gap or an overlap.
        const bool half = top ? v > crack : v <= crack;
        Color c = Color::clear();
        if (inside && half) {
          const bool speckle = std::sin(u * 23.0f) * std::sin(v * 19.0f + 1.3f) > 0.82f;
          c = speckle ? Color::FromBytes(120, 190, 110) : Color::FromBytes(252, 244, 222);
        }
        tex.SetPixel(x, y, c);
      }
    }
    tex.Apply();
  });
  t->wrapMode = engine::TextureWrapMode::Clamp;
  return engine::Sprite::Create(t);
}

SkinItem* BuildItem(Transform& parent) {
  // The place comes from the number of children already there, so the parent must hold nothing but
  // cells, and old ones must be gone before a refill. Index 5 is column 1 of row 1: x = (1 - 1.5)
  // * 235 = -117.5, y = -117.5 - 235 = -352.5.
  const int index = parent.childCount();
  const Vector2 at{(static_cast<float>(index % kColumns) - (kColumns - 1) * 0.5f) * kCell,
                   -kCell * 0.5f - kCell * static_cast<float>(index / kColumns)};
  engine::RectTransform* cell = UiFactory::Rect(parent, "SkinItem", {0.5f, 1.0f}, at, {kCell, kCell});
  auto* item = cell->gameObject().AddComponent<SkinItem>();
  // Made before the thumbnail and 22 larger, so it shows as an 11 pixel rim around it.
  engine::Image* mark = UiFactory::Panel(*cell, "SelectedMark", {0.5f, 0.5f}, {0, 0}, {222, 222}, UiPalette::Gold);
  mark->raycastTarget = false;
  item->selectedMark = &mark->gameObject();
  engine::Image* back = UiFactory::Panel(*cell, "Thumbnail", {0.5f, 0.5f}, {0, 0}, {200, 200},
                                         Color::FromBytes(225, 236, 246));
  auto* button = back->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = back;
  item->thumbnail = button;
  engine::Ref<SkinItem> ref(item);
  button->onClick.Add([ref] {
    if (ref) ref->OnClick();
  });
  item->skinImage = UiFactory::Panel(back->transform(), "SkinImage", {0.5f, 0.5f}, {0, 0}, {180, 180},
                                     Color::white(), false);
  item->skinImage->raycastTarget = false;
  item->skinImage->preserveAspect = true;
  engine::Image* lock = UiFactory::Panel(back->transform(), "LockMark", {0.5f, 0.5f}, {0, 0}, {200, 200},
                                         Color(0.1f, 0.12f, 0.2f, 0.55f));
  lock->raycastTarget = false;
  UiFactory::Label(lock->transform(), "Question", "?", {0.5f, 0.5f}, {0, 0}, {200, 200}, 120);
  item->lockMark = &lock->gameObject();
  return item;
}

void BuildTabs(Transform& screen, SkinSelector& selector) {
  // Tabs are made once, from the groups the manager has at this moment; a group added later gets
  // no tab here.
  const auto groups = Orvane::SkinManager::Instance().GetSkinGroups();
  const float width = 360.0f;
  for (size_t i = 0; i < groups.size(); ++i) {
    // Centres the row whatever the count, with 30 between tabs: two groups stand at -195 and 195,
    // a single one at 0.
    const float x = (static_cast<float>(i) - (static_cast<float>(groups.size()) - 1) * 0.5f) * (width + 30);
    std::string caption = groups[i]->Part;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF, and a plain char may be negative.
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    engine::Button* tab = UiFactory::Button(screen, "SkinTab" + groups[i]->Part, caption, {0.5f, 1.0f}, {x, -330},
                                            {width, 110}, UiPalette::Blue);
    engine::Ref<SkinSelector> ref(&selector);
    // The handler keeps its own share of the group, so the group outlives the local list.
    std::shared_ptr<Orvane::SkinGroup> group = groups[i];
    tab->onClick.Add([ref, group] {
      if (ref) ref->CreateSkinItems(group);
    });
    // The cast is unchecked: it relies on UiFactory::Button giving the button an Image as its
    // target graphic.
    selector.tabs.push_back({group, static_cast<engine::Image*>(tab->targetGraphic.Get()),
                             tab->GetComponentInChildren<engine::Text>()});
  }
}

void BuildGauge(Transform& screen, SkinSelector& selector) {
  UiFactory::Panel(screen, "SkinsGaugeBack", {0.5f, 1.0f}, {-60, -450}, {640, 40}, UiPalette::Shade);
  selector.skinsGauge = UiFactory::Panel(screen, "SkinsGauge", {0.5f, 1.0f}, {-60, -450}, {640, 40}, UiPalette::Gold, false);
  // A filled image shows a share of itself, so the bar can grow over its backing while its
  // rectangle stays 640 wide.
  selector.skinsGauge->type = engine::ImageType::Filled;
  selector.skinsGauge->fillMethod = engine::FillMethod::Horizontal;
  selector.skinsGaugeText = UiFactory::Label(screen, "SkinsGaugeText", "", {0.5f, 1.0f}, {340, -450}, {160, 70}, 52);
}

void BuildGrid(Transform& screen, SkinSelector& selector) {
  engine::RectTransform* view = UiFactory::Rect(screen, "SkinsView", {0.5f, 1.0f}, {0, -760}, {kCell * kColumns, 500});
  engine::RectTransform* content = UiFactory::Rect(*view, "SkinsContent", {0.5f, 1.0f}, {0, 0}, {kCell * kColumns, 500});
  // With the pivot on the top edge, a change of height extends the content downwards and the first
  // row stays in place.
  content->SetPivot({0.5f, 1.0f});
  selector.skinsContent = content;
  selector.scroll = view->gameObject().AddComponent<engine::ScrollRect>();
  selector.scroll->content = content;
  selector.skinItemTemplate = [](Transform& parent) { return BuildItem(parent); };
}

void BuildEggShop(Transform& screen, SkinSelector& selector) {
  UiFactory::Panel(screen, "EggPanel", {0.5f, 0.0f}, {0, 560}, {960, 420}, UiPalette::Shade);
  // Static, so the shop's halves are painted once and shared by later calls; BuildDialog paints
  // its own pair for each dialog.
  static auto top = EggHalf(true);
  static auto bottom = EggHalf(false);
  // Both halves go to the same spot and together look like a whole egg. std::pair deduces const
  // char* for both names despite their different lengths, which lets the braces form one list.
  for (const auto& [name, sprite] : {std::pair{"EggTop", top}, std::pair{"EggBottom", bottom}}) {
    engine::Image* half = UiFactory::Panel(screen, name, {0.5f, 0.0f}, {-300, 560}, {200, 250}, Color::white(), false);
    half->sprite = sprite;
    half->raycastTarget = false;
  }
  UiFactory::Label(screen, "EggTitle", "HATCH AN EGG", {0.5f, 0.0f}, {130, 700}, {560, 80}, 56);
  selector.unlockGoldButton = UiFactory::Button(screen, "UnlockGoldButton", "500", {0.5f, 0.0f}, {130, 580},
                                                {520, 130}, UiPalette::Gold);
  // The button's own caption serves as the price. It is looked up before the word "coins" goes
  // under the same button, so the search cannot pick that text.
  selector.unlockNeedGoldText = selector.unlockGoldButton->GetComponentInChildren<engine::Text>();
  // Dark on the gold button: white on yellow does not read.
  selector.unlockNeedGoldText->SetColor(UiPalette::Ink);
  UiFactory::Label(selector.unlockGoldButton->transform(), "CoinsWord", "coins", {1.0f, 0.5f}, {-80, -6},
                   {140, 60}, 40, Color::FromBytes(90, 60, 10));
  selector.unlockRewardButton = UiFactory::Button(screen, "UnlockRewardButton", "FREE EGG (VIDEO)",
                                                  {0.5f, 0.0f}, {130, 420}, {520, 110}, UiPalette::Green);
  engine::Ref<SkinSelector> ref(&selector);
  selector.unlockGoldButton->onClick.Add([ref] {
    if (ref) ref->OnClickUnlockWithGold();
  });
  selector.unlockRewardButton->onClick.Add([ref] {
    if (ref) ref->OnClickUnlockWithReward();
  });
}

UnlockSkinDialog* BuildDialog(Transform& parent) {
  engine::CanvasGroup* group = UiFactory::Screen(parent, "UnlockSkinDialog");
  Transform& d = group->transform();
  auto* dialog = d.gameObject().AddComponent<UnlockSkinDialog>();
  dialog->canvasGroup = group;
  // The curtain hangs on the dialog and not on the stage, so it keeps its full size when a wide
  // window shrinks the stage.
  UiFactory::Panel(d, "Curtain", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0.02f, 0.03f, 0.08f, 0.85f), false);
  // The dialog is laid out for a tall screen; a wide one shows it whole, smaller.
  engine::RectTransform* stage = UiFactory::Rect(d, "EggStage", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  // The last number is the scale for a wide window: 0.55 turns 1080 x 1920 into 594 x 1056.
  d.gameObject().AddComponent<OrientationLayout>()->Add(*stage, {0.5f, 0.5f}, {0, 0}, 0.55f);
  Transform& e = *stage;
  // Starts fully transparent, so the glow stays unseen until its alpha is raised.
  dialog->backLightImage = UiFactory::Panel(e, "BackLight", {0.5f, 0.5f}, {0, 80}, {1000, 1000}, Color(1, 1, 1, 0),
                                            false);
  dialog->backLightImage->sprite = engine::Sprite::Create(engine::TextureGenerator::Circle(128, 0.7f));
  dialog->backLightImage->raycastTarget = false;
  // Shares the egg's centre, is smaller than the egg and is made before it, so the closed halves
  // cover it.
  dialog->dinoImage = UiFactory::Panel(e, "DinoImage", {0.5f, 0.5f}, {0, 80}, {160, 160}, Color::white(), false);
  dialog->dinoImage->raycastTarget = false;
  dialog->eggBottomImage = UiFactory::Panel(e, "EggBottomImage", {0.5f, 0.5f}, {0, 80}, {400, 500}, Color::white(), false);
  dialog->eggBottomImage->sprite = EggHalf(false);
  dialog->eggUpImage = UiFactory::Panel(e, "EggUpImage", {0.5f, 0.5f}, {0, 80}, {400, 500}, Color::white(), false);
  dialog->eggUpImage->sprite = EggHalf(true);
  for (auto* half : {&dialog->eggBottomImage, &dialog->eggUpImage}) (*half)->raycastTarget = false;
  dialog->openEggLabelImage =
      &UiFactory::Label(e, "OpenEggLabel", "TAP TO OPEN", {0.5f, 0.5f}, {0, 520}, {900, 140}, 96, UiPalette::Gold)->gameObject();
  dialog->newSkinLabelImage =
      &UiFactory::Label(e, "NewSkinLabel", "NEW SKIN!", {0.5f, 0.5f}, {0, 560}, {900, 160}, 120, UiPalette::Gold)->gameObject();
  // The egg and its call to tap are one big button with OPEN.
  engine::Image* tapArea = UiFactory::Panel(e, "EggTapArea", {0.5f, 0.5f}, {0, 200}, {900, 900}, Color::clear(), false);
  auto* tapEgg = tapArea->gameObject().AddComponent<engine::Button>();
  tapEgg->targetGraphic = tapArea;
  // OPEN and WEAR IT have the same place and size, so the dialog must show one at a time;
  // otherwise the later one covers the other.
  dialog->openButton = UiFactory::Button(e, "EggOpenButton", "OPEN", {0.5f, 0.5f}, {0, -380}, {520, 150}, UiPalette::Gold);
  dialog->openButton->GetComponentInChildren<engine::Text>()->SetColor(UiPalette::Ink);
  dialog->useButton = UiFactory::Button(e, "EggUseButton", "WEAR IT", {0.5f, 0.5f}, {0, -380}, {520, 150}, UiPalette::Green);
  dialog->okButton = UiFactory::Button(e, "EggOkButton", "OK", {0.5f, 0.5f}, {0, -570}, {360, 120}, UiPalette::Blue);
  engine::Ref<UnlockSkinDialog> ref(dialog);
  for (engine::Button* open : {dialog->openButton.Get(), tapEgg}) {
    open->onClick.Add([ref] {
      if (ref) ref->OpenEgg();
    });
  }
  // Closing through the modal panel takes the same path as the OK button. Its order, 60, is higher
  // than the skin screen's 50.
  auto* modal = group->gameObject().AddComponent<ModalPanel>();
  modal->order = 60;
  modal->close = [ref] {
    if (ref) ref->Ok();
  };
  dialog->useButton->onClick.Add([ref] {
    if (ref) ref->Use();
  });
  dialog->okButton->onClick.Add([ref] {
    if (ref) ref->Ok();
  });
  return dialog;
}

}  // namespace

SkinSelector* SkinScreenBuilder::Build() {
  engine::GameObject* canvas = UiFactory::Canvas("SkinCanvas", 50);
  engine::CanvasGroup* screen = UiFactory::Screen(canvas->transform(), "SkinSelectorCanvas");
  Transform& s = screen->transform();
  auto* selector = s.gameObject().AddComponent<SkinSelector>();
  selector->canvasGroup = screen;
  UiFactory::Panel(s, "Backdrop", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color::FromBytes(28, 40, 66, 245), false);
  // Browsing at the top, the egg shop and BACK at the bottom; a wide window
  // sets the shop beside the skins.
  engine::RectTransform* browse = UiFactory::Rect(s, "SkinBrowse", {0.5f, 1.0f}, {0, 0}, {1080, 1040});
  // The pivot goes to the anchored edge and the position is set again after it, so the block's top
  // lies on the screen's top. The shop does the same at the bottom.
  browse->SetPivot({0.5f, 1.0f});
  browse->SetAnchoredPosition({0, 0});
  engine::RectTransform* shop = UiFactory::Rect(s, "SkinShop", {0.5f, 0.0f}, {0, 0}, {1080, 880});
  shop->SetPivot({0.5f, 0.0f});
  shop->SetAnchoredPosition({0, 0});
  auto* layout = canvas->AddComponent<OrientationLayout>();
  layout->Add(*browse, {0.3f, 1.0f}, {0, -20});
  layout->Add(*shop, {0.79f, 0.0f}, {0, 150}, 0.75f);
  UiFactory::Label(*browse, "SkinTitle", "SKINS", {0.5f, 1.0f}, {0, -170}, {900, 160}, 130, UiPalette::Gold);
  BuildTabs(*browse, *selector);
  BuildGauge(*browse, *selector);
  BuildGrid(*browse, *selector);
  BuildEggShop(*shop, *selector);
  // A child of the shop, so BACK moves and shrinks with it.
  engine::Button* back = UiFactory::Button(*shop, "SkinReturnButton", "BACK", {0.5f, 0.0f}, {0, 200}, {420, 130},
                                           Color::FromBytes(120, 130, 150));
  engine::Ref<SkinSelector> ref(selector);
  back->onClick.Add([ref] {
    if (ref) ref->OnClickReturnButton();
  });
  CanvasGroupExtensions::Hide(*screen);
  auto* modal = screen->gameObject().AddComponent<ModalPanel>();
  modal->order = 50;
  modal->close = [ref] {
    if (ref) ref->OnClickReturnButton();
  };
  return selector;
}

engine::Button* SkinScreenBuilder::AddOpenButton(Transform& title, SkinSelector& selector) {
  // Anchored to the title's bottom left corner: 125 less half the width of 220 leaves 15 to the
  // edge.
  engine::Button* open = UiFactory::Button(title, "SkinButton", "SKINS", {0.0f, 0.0f}, {125, 300}, {220, 120}, UiPalette::Blue);
  engine::Ref<SkinSelector> ref(&selector);
  open->onClick.Add([ref] {
    if (ref) ref->Show();
  });
  return open;
}

ProgressManager::DialogTemplate SkinScreenBuilder::EggDialogTemplate() {
  // Captures nothing, so the function can be kept and called long after this returns.
  return [](Transform& parent) { return BuildDialog(parent); };
}
