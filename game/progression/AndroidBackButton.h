#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InGameDialog;

/// The back key (Escape, or a controller's back button, on the desktop):
/// closes the topmost open panel first, and with none open asks "Are you
/// sure you want to quit?", in the game's own panel when one is wired (else
/// the system's dialog), and quits on the next frame after a yes. The dialog
/// answers through a callback that only sets the two flags; the quit itself
/// happens here on the main thread. While the question shows, the match
/// stands still, and the back key again means no.
class AndroidBackButton : public engine::Behaviour {
 public:
  /// The game's own question panel.
  engine::Ref<InGameDialog> dialog;

  /// The quit question is showing.
  bool isExistAlert() const { return flags->isExistAlert; }
  /// The player said yes; the app quits on the next frame.
  bool NeedQuit() const { return flags->NeedQuit; }

  void Update() override;

 private:
  // Shared with the dialog's callback, which may run after this component
  // is gone (a reload while the question shows): it then sets flags nobody reads.
  struct Flags {
    std::atomic<bool> isExistAlert{false};
    std::atomic<bool> NeedQuit{false};
    std::atomic<bool> answered{false};
  };
  void Back();
  void AskToQuit();
  void Hold(bool hold);
  std::shared_ptr<Flags> flags = std::make_shared<Flags>();
  float heldTimeScale = 1.0f;
  bool holding = false;
  bool wasTyping = false;
};
