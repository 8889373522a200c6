#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/rate/RateStar.h"

namespace engine {
class Button;
class CanvasScaler;
class Sprite;
class Text;
}  // namespace engine

namespace Orvane::Store::Rate {

/// The rate prompt: a title and five stars. Pressing a star and sliding
/// along them picks the score, letting go rates; the "later" button (and a
/// tap beside the panel) postpones. Input is taken only a moment after it
/// shows, so a tap meant for the screen below never rates by accident.
class RateDialog : public engine::Behaviour {
 public:
  static constexpr int MinRateScore = 1;
  static constexpr int MaxRateScore = 5;

  std::shared_ptr<engine::Sprite> activeSprite;
  engine::Color activeColor = engine::Color::white();
  std::shared_ptr<engine::Sprite> inactiveSprite;
  engine::Color inactiveColor = engine::Color::black();
  engine::Ref<engine::CanvasScaler> canvas;
  /// The dimmed surround; tapping it postpones.
  engine::Ref<engine::Button> background;
  /// The "later" button; it postpones too.
  engine::Ref<engine::Button> postponeButton;
  engine::Ref<engine::Text> titleLabel;
  std::vector<engine::Ref<RateStar>> stars;
  /// Seconds after showing before input counts.
  float waitTapDuration = 0.5f;

  /// The score the stars show.
  int RateScore() const { return rateScore; }
  /// True while it takes input.
  bool IsAvailable() const { return isAvailable; }

  /// Wires the stars and buttons, lights the first star and fits the scaler; the template calls it.
  void SetUp();
  /// Shows the dialog with a title; input counts after waitTapDuration.
  virtual void Show(const std::string& title);
  /// Hides it.
  virtual void Hide();
  /// Lights stars 1..rate (clamped to 1..5).
  void SetRateScore(int rate, bool animate = true);
  /// Leaves without rating: the prompt comes back later.
  void PostponeToRate();
  void OnPointerEnterAtStar(int index);
  void OnPointerDownAtStar(int index);
  void OnPointerUpAtStar(int index);
  void OnPointerExitAtStar(int index);
  /// Portrait (900 x 1600) or landscape (1600 x 900) reference resolution.
  void UpdateCanvasScaler();

 private:
  int rateScore = MinRateScore;
  bool isAvailable = false;
  bool isSelecting = false;
  bool setUp = false;
  engine::SequenceHandle waitTap;
};

}  // namespace Orvane::Store::Rate
