#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/crosspromotion/UIVideoPlayer.h"

namespace Orvane::CrossPromotion {

struct CrossPromotionAdSetting;

/// Plays the next promoted app's clip with its title and a button to its
/// store page. Each play reports an impression to the app's tracker and to
/// analytics; each tap opens the click address and reports to analytics.
class CrossPromotionAdPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> crossPromotionAdButton;
  engine::Ref<UIVideoPlayer> uiVideoPlayer;
  engine::Ref<engine::Text> adTitle;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  bool playOnStart = true;

  void Start() override;
  /// Shows the next promotion, or hides the player when there is none.
  void Play();
  void Show();
  void Hide();
  /// GETs the address off the main thread and logs what came back.
  static engine::Sequence GetRequest(std::string address);

 private:
  void OnShown(const CrossPromotionAdSetting& setting, const std::string& impressionLink);
  engine::Sequence TrackImpression(CrossPromotionAdSetting setting, std::string impressionLink);
  void OnClicked(const CrossPromotionAdSetting& setting, const std::string& clickAddress);
  engine::EventHandle clickHandle;
};

}  // namespace Orvane::CrossPromotion
