/*
 * Draws the sandbox network's ads on the render overlay and turns the player's taps into reports
 * to it. PollInput drives this once per frame: it moves the ad on screen forward, pumps the
 * network, opens an ad that was just put up and copies the visible banner. The paint callbacks
 * leave the rectangles they drew in cardRect_, closeRect_ and bannerRect_, which HandlePointer
 * tests on a later frame. An overlay handle of 0 means that nothing is registered.
 */
#include "platform/SandboxAdPresenter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/OverlayPainter.h"
#include "engine/render/RenderBackend.h"

namespace platform {
namespace {

bool Contains(const engine::Rect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

engine::OverlayLayer* Overlay() {
  engine::RenderBackend* backend = engine::RenderBackend::Current();
  return backend ? &backend->overlay() : nullptr;
}

// At 320 dpi a point is 2 pixels, so a banner of 50 points is 100 pixels high. A dpi of 0 or less
// counts as one pixel per point.
float PixelsPerPoint() {
  const float dpi = engine::Screen::dpi();
  return dpi > 0 ? dpi / 160.0f : 1.0f;
}

}  // namespace

SandboxAdPresenter::SandboxAdPresenter(SandboxAdNetwork& network) : network_(&network) {}

SandboxAdPresenter::~SandboxAdPresenter() {
  if (network_) network_->DetachPresenter(this);
}

void SandboxAdPresenter::ForgetNetwork() {
  // From here on PollInput returns early. The overlays have to go as well, because nothing would
  // update or close them any more.
  network_ = nullptr;
  Close();
  if (bannerOverlay_) {
    if (engine::OverlayLayer* overlay = Overlay()) overlay->Remove(bannerOverlay_);
    bannerOverlay_ = 0;
  }
}

void SandboxAdPresenter::PollInput() {
  if (!network_) return;
  const double dt = engine::Time::unscaledDeltaTime();
  // Advance comes first so that, in lockstep, the reward and closing it reports go out in this
  // frame's Pump. TakeFullScreenAd follows Pump so that an ad shown from a callback opens in the
  // same frame.
  Advance(dt);
  network_->Pump(dt);
  if (auto ad = network_->TakeFullScreenAd()) Open(*ad);
  SyncBanner();
}

double SandboxAdPresenter::Duration() const {
  const SandboxAdSettings& s = network_->settings();
  return ad_ && ad_->rewarded ? s.rewardedSeconds : s.interstitialSeconds;
}

// With rewardedCloseSeconds below rewardedSeconds the player can leave a rewarded ad early, and
// then no reward is reported.
bool SandboxAdPresenter::Closable() const {
  const SandboxAdSettings& s = network_->settings();
  return elapsed_ >= (ad_ && ad_->rewarded ? s.rewardedCloseSeconds : s.interstitialSkipSeconds);
}

void SandboxAdPresenter::Advance(double dt) {
  if (ad_) {
    elapsed_ += dt;
    // The reward is reported before the closing below, so listeners hear of it before the ad is
    // hidden. rewardReported_ keeps it to one report while the ad stays up past its end.
    if (ad_->rewarded && !rewardReported_ && elapsed_ >= Duration()) {
      rewardReported_ = true;
      network_->ReportWatchedToEnd();
    }
    if (network_->IsLockstep() && elapsed_ >= Duration()) {
      network_->ReportClosed();
      Close();
      return;
    }
  }
  if (!network_->IsLockstep()) HandlePointer();
}

void SandboxAdPresenter::HandlePointer() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 at = engine::Input::mousePosition();
  if (ad_) {
    // The close button lies inside the card, so it is tested first. Until the ad can be closed, a
    // tap there counts as a tap on the card.
    if (Closable() && Contains(closeRect_, at.x, at.y)) {
      network_->ReportClosed();
      Close();
    } else if (Contains(cardRect_, at.x, at.y)) {
      network_->ReportClicked();
    }
  } else if (banner_ && Contains(bannerRect_, at.x, at.y)) {
    network_->ReportBannerClicked();
  }
}

void SandboxAdPresenter::Open(const SandboxFullScreenAd& ad) {
  Close();
  ad_ = ad;
  elapsed_ = 0.0;
  rewardReported_ = false;
  if (engine::OverlayLayer* overlay = Overlay()) {
    fullScreenOverlay_ = overlay->Add([this](engine::OverlayPainter& p) { PaintFullScreen(p); }, true);
  }
}

void SandboxAdPresenter::Close() {
  ad_.reset();
  if (fullScreenOverlay_) {
    if (engine::OverlayLayer* overlay = Overlay()) overlay->Remove(fullScreenOverlay_);
    fullScreenOverlay_ = 0;
  }
}

void SandboxAdPresenter::SyncBanner() {
  banner_ = network_->VisibleBanner();
  engine::OverlayLayer* overlay = Overlay();
  if (!overlay) return;
  if (banner_ && !bannerOverlay_) {
    bannerOverlay_ = overlay->Add([this](engine::OverlayPainter& p) { PaintBanner(p); }, false);
  } else if (!banner_ && bannerOverlay_) {
    overlay->Remove(bannerOverlay_);
    bannerOverlay_ = 0;
  }
}

engine::Color SandboxAdPresenter::AccentOf(const std::string& name) {
  // A hash of 725 gives 725 % 360 = 5, a hue of 5/360. The same name thus keeps its colour through
  // a run.
  const float hue = static_cast<float>(std::hash<std::string>{}(name) % 360) / 360.0f;
  return engine::Color::HSVToRGB(hue, 0.65f, 0.85f);
}

void SandboxAdPresenter::PaintFullScreen(engine::OverlayPainter& p) {
  if (!ad_) return;
  using engine::Color;
  using engine::Rect;
  using engine::TextAnchor;
  using engine::FontStyle;
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const Color accent = AccentOf(ad_->advertiser);
  p.FillRect(Rect(0, 0, w, h), Color(0.04f, 0.04f, 0.07f, 0.82f));
  // The smaller limit wins, so the card fits either way up: 1080 x 1920 gives min(907.2, 960) =
  // 907.2 wide, and 1920 x 1080 gives min(1612.8, 540) = 540 wide and 783 high.
  const float cw = std::min(w * 0.84f, h * 0.5f), ch = cw * 1.45f;
  cardRect_ = Rect((w - cw) / 2, (h - ch) / 2, cw, ch);
  const Rect& c = cardRect_;
  p.FillRect(c, Color(0.97f, 0.96f, 0.93f, 1));
  const float header = ch * 0.2f;
  p.FillRect(Rect(c.x, c.y + ch - header, cw, header), accent);
  p.DrawText(ad_->advertiser, Rect(c.x, c.y + ch - header, cw, header), cw * 0.1f, Color::white(),
             TextAnchor::MiddleCenter, FontStyle::Bold);
  // The "game" on offer: a stack of blocks in the advertiser's colour.
  const float icon = cw * 0.42f, ix = c.x + (cw - icon) / 2, iy = c.y + ch * 0.38f;
  p.FillRect(Rect(ix, iy, icon, icon), Color(accent.r * 0.8f, accent.g * 0.8f, accent.b * 0.8f, 1));
  p.FillRect(Rect(ix + icon * 0.15f, iy + icon * 0.15f, icon * 0.7f, icon * 0.3f), Color(1, 1, 1, 0.85f));
  p.FillRect(Rect(ix + icon * 0.3f, iy + icon * 0.5f, icon * 0.4f, icon * 0.3f), Color(1, 1, 1, 0.6f));
  p.DrawText(ad_->rewarded ? "Watch to the end for your reward" : "Play it free today!",
             Rect(c.x, c.y + ch * 0.24f, cw, ch * 0.1f), cw * 0.055f, Color(0.2f, 0.2f, 0.25f, 1),
             TextAnchor::MiddleCenter, FontStyle::Normal);
  const double duration = Duration();
  // Rounded up, so 0.2 seconds left still counts as 1 and 0 appears only at the end.
  const int left = static_cast<int>(std::ceil(std::max(0.0, duration - elapsed_)));
  std::string status;
  if (ad_->rewarded) status = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!";
  else status = Closable() ? "Ad ends in " + std::to_string(left) + " s" : "Skip in " + std::to_string(left) + " s";
  p.DrawText(status, Rect(c.x, c.y + ch * 0.1f, cw, ch * 0.12f), cw * 0.075f, Color(0.12f, 0.12f, 0.15f, 1),
             TextAnchor::MiddleCenter, FontStyle::Bold);
  // A duration of 0 counts as complete, which avoids dividing by zero.
  const float progress = duration > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration)) : 1.0f;
  p.FillRect(Rect(c.x, c.y, cw, ch * 0.035f), Color(0.8f, 0.8f, 0.8f, 1));
  p.FillRect(Rect(c.x, c.y, cw * progress, ch * 0.035f), accent);
  p.DrawText("SANDBOX AD", Rect(c.x, c.y + ch + ch * 0.01f, cw * 0.5f, ch * 0.06f), cw * 0.045f,
             Color(1, 1, 1, 0.7f), TextAnchor::LowerLeft, FontStyle::Bold);
  const float cs = cw * 0.14f;
  closeRect_ = Rect(c.x + cw - cs * 1.1f, c.y + ch - cs * 1.1f, cs, cs);
  if (Closable()) {
    p.FillRect(closeRect_, Color(0, 0, 0, 0.55f));
    p.DrawText("X", closeRect_, cs * 0.6f, Color::white(), TextAnchor::MiddleCenter, FontStyle::Bold);
  }
}

void SandboxAdPresenter::PaintBanner(engine::OverlayPainter& p) {
  if (!banner_) return;
  using engine::Color;
  using engine::Rect;
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  const float bh = static_cast<float>(network_ ? network_->settings().bannerHeightPoints : 50.0) * PixelsPerPoint();
  const int pos = static_cast<int>(banner_->position);
  float y = (h - bh) / 2;
  // y grows upwards: with a height of 1920 and a strip of 100, positions up to 2 start at 1820
  // (top), 4 and up at 0 (bottom), and 3 stays at 910.
  if (pos <= 2) y = h - bh;
  else if (pos >= 4) y = 0;
  bannerRect_ = Rect(0, y, w, bh);
  const float* c = banner_->color;
  // A colour with alpha 0 is drawn opaque.
  p.FillRect(bannerRect_, Color(c[0], c[1], c[2], c[3] > 0 ? c[3] : 1));
  const Color accent = AccentOf(banner_->advertiser);
  p.FillRect(Rect(bh * 0.15f, y + bh * 0.15f, bh * 0.7f, bh * 0.7f), accent);
  p.DrawText(banner_->advertiser + "  -  Play free now", Rect(bh, y, w - bh * 3.2f, bh), bh * 0.42f,
             Color(0.15f, 0.15f, 0.2f, 1), engine::TextAnchor::MiddleLeft, engine::FontStyle::Bold);
  const Rect install(w - bh * 2.6f, y + bh * 0.15f, bh * 2.4f, bh * 0.7f);
  p.FillRect(install, accent);
  p.DrawText("INSTALL", install, bh * 0.36f, Color::white(), engine::TextAnchor::MiddleCenter, engine::FontStyle::Bold);
  p.DrawText("AD", Rect(w - bh * 0.5f, y + bh * 0.7f, bh * 0.45f, bh * 0.3f), bh * 0.22f, Color(0, 0, 0, 0.5f),
             engine::TextAnchor::MiddleCenter, engine::FontStyle::Normal);
}

}  // namespace platform
