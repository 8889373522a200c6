#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "framework/ui/SafeAreaBounds.h"

namespace engine {
class GameObject;
}

namespace Orvane::Ads {

/// A cover behind the banner, for networks whose banners do not fill their
/// strip: an inner strip over the banner's area inside the safe area and an
/// outer one from there to the screen's edge. It lives across scene loads.
class BannerBackground : public engine::Behaviour {
 public:
  engine::Ref<UI::SafeAreaBounds> safeArea;
  engine::Ref<engine::Image> innerCover;
  engine::Ref<engine::Image> outerCover;
  engine::Color color = engine::Color::white();

  /// The framework's own cover: a screen canvas above the game with both strips.
  static engine::GameObject* CreateDefault();

  /// Shows the cover in a colour (white for a fully transparent one), laid out for the banner's position.
  void Show(const engine::Color& c);
  void Hide();
  /// Paints both strips in the colour.
  void Paint();
  /// Places the strips by the ad manager's banner position.
  void DoLayout();
  /// The banner's height in pixels.
  float CalcBannerHeight() const;
  /// True on an iPad; never on this desktop.
  static bool IsIpad() { return false; }

  void OnEnable() override;

 private:
  bool keptAcrossLoads = false;
};

}  // namespace Orvane::Ads
