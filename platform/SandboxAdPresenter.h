#pragma once

#include <optional>

#include "engine/core/EngineModule.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "platform/SandboxAdNetwork.h"

namespace engine {
class OverlayPainter;
}

namespace platform {

/// The sandbox network's face on screen: the full-screen ad (a card with
/// its countdown and close button, over everything, taking the pointer) and
/// the banner strip, drawn on the window's overlay layer. Each frame, first
/// thing, it runs the ad on screen (countdown, taps) and pumps the network.
/// In lockstep runs nobody taps: ads run to their end and close themselves.
class SandboxAdPresenter final : public engine::EngineModule {
 public:
  explicit SandboxAdPresenter(SandboxAdNetwork& network);
  ~SandboxAdPresenter() override;
  SandboxAdPresenter(const SandboxAdPresenter&) = delete;
  SandboxAdPresenter& operator=(const SandboxAdPresenter&) = delete;

  void PollInput() override;
  /// The network is going away; do nothing from now on.
  void ForgetNetwork();
  /// True while a full-screen ad is on screen.
  bool IsShowingFullScreenAd() const { return ad_.has_value(); }

 private:
  void Advance(double dt);
  void HandlePointer();
  void Open(const SandboxFullScreenAd& ad);
  void Close();
  void SyncBanner();
  bool Closable() const;
  double Duration() const;
  void PaintFullScreen(engine::OverlayPainter& p);
  void PaintBanner(engine::OverlayPainter& p);
  static engine::Color AccentOf(const std::string& name);

  SandboxAdNetwork* network_;
  std::optional<SandboxFullScreenAd> ad_;
  double elapsed_ = 0.0;
  bool rewardReported_ = false;
  int fullScreenOverlay_ = 0;
  std::optional<SandboxBannerView> banner_;
  int bannerOverlay_ = 0;
  // Where the last frame drew what can be tapped, in screen pixels.
  engine::Rect cardRect_;
  engine::Rect closeRect_;
  engine::Rect bannerRect_;
};

}  // namespace platform
