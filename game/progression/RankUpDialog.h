#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// Celebrates a new rank on the end panel: the old rank slides out to the
/// left, the new one slides in from the right. It has an OK button only
/// when built as a dialog; the end panel's strip has none and asks no tap.
class RankUpDialog : public engine::Behaviour {
 public:
  // Set when the dialog is built.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> rankImage;
  engine::Ref<engine::Text> rankText;
  engine::Ref<engine::Button> okButton;  // optional

  /// Fades in and plays the change from the previous rank to the current one.
  void Show(std::shared_ptr<engine::Sprite> prevIcon, std::shared_ptr<engine::Sprite> currentIcon,
            std::string prevStr, std::string currentStr);
  /// Fades out.
  void Hide();

 private:
  static engine::Sequence Play(engine::Ref<RankUpDialog> self, std::shared_ptr<engine::Sprite> prevIcon,
                               std::shared_ptr<engine::Sprite> currentIcon, std::string prevStr,
                               std::string currentStr);
};
