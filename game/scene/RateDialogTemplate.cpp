/*
 * Builds the rate prompt in code and registers that builder with the rate manager. The star
 * picture is computed pixel by pixel, with InStar deciding which sample points lie inside the
 * shape, and one white sprite serves all the stars, which differ just by tint. Build fills in the
 * dialog's fields first, then calls its SetUp and finally switches the object off.
 */
#include "game/scene/RateDialogTemplate.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/rate/RateManager.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using Orvane::Store::Rate::RateDialog;
using Orvane::Store::Rate::RateStar;

namespace {
// Higher than the 0 and 100 that ScreensBuilder gives the HUD and loading canvases, and equal to
// its save notice.
constexpr int kSortingOrder = 150;
const Color kInk = Color::FromBytes(40, 44, 52);
const Color kGold = Color::FromBytes(255, 196, 40);
const Color kDim = Color::FromBytes(200, 204, 212);

// Even-odd test against the star's ten corners.
bool InStar(float x, float y) {
  // Corners alternate between radius 0.48 and 0.2 at steps of 36 degrees, starting straight up.
  // The shift of -0.03 evens out the margins: the star would span about 0.11 to 0.98 in y, and
  // with it spans 0.08 to 0.95.
  constexpr float kPi = 3.14159265f;
  float px[10], py[10];
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? 0.48f : 0.2f;
    const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
    px[i] = 0.5f + r * std::cos(a);
    py[i] = 0.5f + r * std::sin(a) - 0.03f;
  }
  bool inside = false;
  // j trails i by one and starts at 9, which closes the outline. A horizontal edge fails the first
  // test, so the division isn't reached with a zero divisor.
  for (int i = 0, j = 9; i < 10; j = i++) {
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) inside = !inside;
  }
  return inside;
}

// Index 2 is the middle star: indexes 0 to 4 give x from -300 to 300. Another number of stars
// would need a new centre.
RateStar* AddStar(engine::Transform& parent, int index, const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* image = UiFactory::Panel(parent, "RateStar" + std::to_string(index + 1), {0.5f, 0.5f},
                                          {static_cast<float>(index - 2) * 150.0f, 40}, {130, 130}, kDim, false);
  image->sprite = sprite;
  auto* star = image->gameObject().AddComponent<RateStar>();
  star->sprite = image;
  star->index = index;
  return star;
}
}  // namespace

std::shared_ptr<engine::Texture> RateDialogTemplate::StarTexture(int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  constexpr int kSamples = 4;  // a few samples a pixel keep the edges smooth
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid in the pixel, then are scaled to the 0 to
          // 1 range InStar expects.
          hits += InStar((x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size);
        }
      }
      uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // Coverage becomes alpha: 8 hits of 16 give 127, all 16 give 255. Colour stays white even
      // outside the star, so the tint isn't darkened at the edges.
      p[3] = static_cast<uint8_t>(255 * hits / (kSamples * kSamples));
    }
  }
  return engine::Texture::FromPixels(size, size, std::move(pixels));
}

RateDialog* RateDialogTemplate::Build() {
  auto& manager = Orvane::Store::Rate::RateManager::Instance();
  engine::GameObject* root = UiFactory::Canvas("RateDialog", kSortingOrder);
  auto* dialog = root->AddComponent<RateDialog>();
  dialog->canvas = root->GetComponent<engine::CanvasScaler>();
  engine::Transform& t = root->transform();
  dialog->background = UiFactory::Button(t, "RateBackground", "", {0.5f, 0.5f}, {0, 0}, {6000, 6000},
                                         Color(0.03f, 0.04f, 0.08f, 0.6f));
  // The texture is half the panel's 820 by 560, so it stretches evenly and the corners stay round.
  UiFactory::Panel(t, "RatePanel", {0.5f, 0.5f}, {0, 0}, {820, 560}, Color(1, 1, 1, 0.97f), false)->sprite =
      engine::Sprite::Create(engine::TextureGenerator::RoundedRect(410, 280, 24));
  dialog->titleLabel = UiFactory::Label(t, "RateTitle", manager.titleLabelText, {0.5f, 0.5f}, {0, 190}, {760, 90}, 62, kInk);
  auto sprite = engine::Sprite::Create(StarTexture(128));
  for (int i = 0; i < RateDialog::MaxRateScore; ++i) dialog->stars.emplace_back(AddStar(t, i, sprite));
  dialog->activeSprite = dialog->inactiveSprite = sprite;
  dialog->activeColor = kGold;
  dialog->inactiveColor = kDim;
  dialog->postponeButton = UiFactory::Button(t, "RatePostponeButton", manager.postponeLabelText, {0.5f, 0.5f},
                                             {0, -175}, {460, 100}, Color::FromBytes(120, 128, 140));
  // SetUp comes after the fields it may need are set, and before the object is switched off.
  dialog->SetUp();
  root->SetActive(false);
  return dialog;
}

void RateDialogTemplate::Install() {
  Orvane::Store::Rate::RateManager::DefaultDialogTemplate() = [] { return Build(); };
}
