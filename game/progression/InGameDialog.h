#pragma once

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/NativeDialog.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

/// A yes/no question drawn by the game itself, in its own panels and
/// buttons, behind the same interface as the system's dialog: the answer
/// still comes through the callback, and the caller only reads flags.
class InGameDialog : public engine::Behaviour, public platform::NativeDialog {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Text> yesText;
  engine::Ref<engine::Text> noText;

  bool Show(const platform::DialogRequest& request, Callback onChoice) override;
  bool isShowing() const override { return showing_; }
  /// What YES and NO (and the back key, for NO) call.
  void Answer(platform::DialogChoice choice);

  void Awake() override;

 private:
  Callback onChoice_;
  bool showing_ = false;
};
