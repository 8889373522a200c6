#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class CanvasGroup;
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace Orvane::Consent {

/// The consent overlay: a dimming background, a panel with the privacy-policy
/// and accept buttons, and a spinning busy indicator. It only shows, hides and
/// fades its parts; the consent manager wires the buttons and decides what is
/// visible. It survives scene loads until the consent flow ends.
class ConsentDialog : public engine::Behaviour {
 public:
  static constexpr engine::Vector2 ReferenceResolutionForPortrait{800, 450};
  static constexpr engine::Vector2 ReferenceResolutionForSquare{900, 900};
  static constexpr engine::Vector2 ReferenceResolutionForLandscape{1600, 900};

  engine::Ref<engine::CanvasScaler> scaler;
  engine::Ref<engine::CanvasGroup> background;
  engine::Ref<engine::CanvasGroup> dialog;
  engine::Ref<engine::Button> plivacyPolicyButton;
  engine::Ref<engine::Button> acceptButton;
  /// Refuses ("No, thanks"): the game plays on without analytics and with ads that are not personalised.
  engine::Ref<engine::Button> declineButton;
  engine::Ref<engine::RectTransform> indicator;

  /// The privacy-policy button.
  engine::Button* PlivacyPolicyButton() const;
  /// The accept button.
  engine::Button* AcceptButton() const;
  /// The refusal button; null in a dialog made without one.
  engine::Button* DeclineButton() const;

  /// The reference resolution for a screen of this size.
  static engine::Vector2 ReferenceResolutionFor(int width, int height);

  /// Makes the object persistent, fits the scaler to the screen, hides the panel and the indicator.
  void Start() override;
  /// Sets up at once; the template calls it after filling the fields.
  void SetUp();
  /// Fades the background in over `duration` seconds.
  void ShowBackgrond(float duration = 0);
  /// Fades the background out; with `destroys`, the whole dialog goes at the end.
  void HideBackground(float duration = 0, bool destroys = true);
  /// Fades the panel in; its buttons take input once it is fully shown.
  void ShowDialog(float duration = 0);
  /// Fades the panel out; its buttons stop taking input at once.
  void HideDialog(float duration = 0);
  /// Shows the indicator turning 30 degrees every tenth of a second.
  void ShowIndicator();
  /// Stops and hides the indicator.
  void HideIndicator();
  /// True while the indicator turns.
  bool IsIndicatorShowing() const { return static_cast<bool>(rotateIndicator); }

 private:
  void SetButtonsInteractable(bool value);
  engine::SequenceHandle rotateIndicator;
  bool setUp = false;
};

}  // namespace Orvane::Consent
