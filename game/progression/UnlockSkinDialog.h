#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Orvane {
class Skin;
}

/// The egg dialog: an egg that shakes, breaks in two and reveals the new
/// skin, then offers to wear it.
class UnlockSkinDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> dinoImage;
  /// The two halves of the egg.
  engine::Ref<engine::Image> eggUpImage;
  engine::Ref<engine::Image> eggBottomImage;
  engine::Ref<engine::Button> openButton;
  engine::Ref<engine::Button> useButton;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::GameObject> openEggLabelImage;
  engine::Ref<engine::GameObject> newSkinLabelImage;
  engine::Ref<engine::Image> backLightImage;

  /// Shows the closed egg holding the skin; onFinish runs when the dialog closes.
  void Show(std::shared_ptr<Orvane::Skin> skin, std::function<void()> onFinish);
  /// Shakes and breaks the egg.
  void OpenEgg();
  /// Wears the revealed skin and closes.
  void Use();
  /// Closes without wearing it.
  void Ok();
  /// Closes at once.
  void Hide();

  /// The skin in the egg.
  const std::shared_ptr<Orvane::Skin>& skin() const { return skin_; }


 private:
  static engine::Sequence BreakEgg(engine::Ref<UnlockSkinDialog> self);
  static engine::Sequence Shake(engine::Ref<UnlockSkinDialog> self, engine::Vector2 upRest,
                                engine::Vector2 bottomRest);
  void Finish();

  std::shared_ptr<Orvane::Skin> skin_;
  std::function<void()> onFinish;
  bool breaking_ = false;
};
