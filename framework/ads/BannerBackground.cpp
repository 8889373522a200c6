/*
 * Builds, colours and places the two strips behind a banner. CreateDefault assembles an inactive
 * canvas with a safe-area box holding both strips; Show then activates it, paints it and lays it
 * out. The layout reads the banner position and mediation type from AdManager each time, so a
 * later change of position needs another DoLayout or Show.
 */
#include "framework/ads/BannerBackground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdManager.h"
#include "framework/ui/DisplayMetricsUtil.h"
#include "platform/RuntimePlatform.h"

namespace Orvane::Ads {
namespace {

engine::Image* MakeStrip(engine::Transform& parent, const char* name) {
  engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
  auto* image = go->AddComponent<engine::Image>();
  // The strips are only for looks, so they must not catch touches meant for the game.
  image->raycastTarget = false;
  return image;
}

// Pins a strip to its parent by anchors and pivot with no offset; its size is left as it was. The
// cast needs an image on an object created with a RectTransform, as MakeStrip does.
void Place(engine::Image& image, engine::Vector2 min, engine::Vector2 max, engine::Vector2 pivot) {
  auto* rt = static_cast<engine::RectTransform*>(&image.transform());
  rt->SetAnchors(min, max);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition({0, 0});
}

}  // namespace

engine::GameObject* BannerBackground::CreateDefault() {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("BannerBackground");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 90;
  engine::GameObject* box = engine::GameObject::CreateWith<engine::RectTransform>("SafeArea", &root->transform());
  auto* boxRect = static_cast<engine::RectTransform*>(&box->transform());
  // Corner anchors with a zero size delta make the box fill its parent.
  boxRect->SetAnchors({0, 0}, {1, 1});
  boxRect->SetSizeDelta({0, 0});
  auto* cover = root->AddComponent<BannerBackground>();
  cover->safeArea = box->AddComponent<UI::SafeAreaBounds>();
  cover->innerCover = MakeStrip(box->transform(), "InnerCover");
  cover->outerCover = MakeStrip(box->transform(), "OuterCover");
  root->SetActive(false);
  return root;
}

void BannerBackground::OnEnable() {
  // The flag makes the request once, although OnEnable runs again after each Hide and Show.
  if (keptAcrossLoads) return;
  keptAcrossLoads = true;
  engine::Object::DontDestroyOnLoad(&gameObject());
}

void BannerBackground::Show(const engine::Color& c) {
  gameObject().SetActive(true);
  color = c.a <= 0 ? engine::Color::white() : c;
  Paint();
  DoLayout();
}

void BannerBackground::Hide() { gameObject().SetActive(false); }

void BannerBackground::Paint() {
  if (innerCover) innerCover->SetColor(color);
  if (outerCover) outerCover->SetColor(color);
}

void BannerBackground::DoLayout() {
  // The box is fitted first because the strips' anchors are fractions of it.
  if (safeArea) safeArea->ApplySafeArea();
  if (!innerCover || !outerCover) return;
  const int position = static_cast<int>(AdManager::Instance().BannerPosition());
  if (position <= 2) {
    // Both top strips sit on the box's upper edge. Pivot y 1 makes the inner one hang down into
    // the safe area; pivot y 0 makes the outer one extend up from it. The bottom case mirrors
    // this.
    Place(*innerCover, {0, 1}, {1, 1}, {0.5f, 1});
    outerCover->gameObject().SetActive(true);
    Place(*outerCover, {0, 1}, {1, 1}, {0.5f, 0});
  } else if (position >= 4) {
    Place(*innerCover, {0, 0}, {1, 0}, {0.5f, 0});
    outerCover->gameObject().SetActive(true);
    Place(*outerCover, {0, 0}, {1, 0}, {0.5f, 1});
  } else {
    Place(*innerCover, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f});
    // Centered touches no screen edge and needs no outer strip; the other branches switch it on
    // again.
    outerCover->gameObject().SetActive(false);
  }
  auto* inner = static_cast<engine::RectTransform*>(&innerCover->transform());
  // Axis 1 is the vertical one; the width keeps following the anchors.
  inner->SetSizeWithCurrentAnchors(1, CalcBannerHeight());
}

float BannerBackground::CalcBannerHeight() const {
  using UI::DisplayMetricsUtil;
  if (AdManager::Instance().MediationType() == AdMediationType::MopubWaterfall) return DisplayMetricsUtil::DpToPx(50);
  const platform::RuntimePlatform p = platform::RuntimePlatformInfo::Running();
  if (p == platform::RuntimePlatform::IPhonePlayer && IsIpad()) return DisplayMetricsUtil::DpToPx(90);
  if (p == platform::RuntimePlatform::Android) {
    const float h = static_cast<float>(engine::Screen::height());
    // At 2 pixels per dp, a height up to 800 pixels gives a 64 pixel banner, 801 to 1440 gives
    // 100, and more gives 180.
    if (h <= DisplayMetricsUtil::DpToPx(400)) return DisplayMetricsUtil::DpToPx(32);
    if (h > DisplayMetricsUtil::DpToPx(720)) return DisplayMetricsUtil::DpToPx(90);
    return DisplayMetricsUtil::DpToPx(50);
  }
  // A square screen counts as portrait.
  const bool portrait = engine::Screen::height() >= engine::Screen::width();
  return DisplayMetricsUtil::DpToPx(portrait ? 50 : 32);
}

}  // namespace Orvane::Ads
