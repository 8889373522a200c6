#pragma once

#include <atomic>
#include <memory>

#include "engine/core/Component.h"

/// The back key (Escape, or a controller's back button, on the desktop):
/// asks "Are you sure you want to quit?" with the system's dialog, and quits
/// on the next frame after a yes. The dialog answers on its own thread and
/// only sets the two flags; the quit itself happens here on the main thread.
class AndroidBackButton : public engine::Behaviour {
 public:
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
  };
  void AskToQuit();
  std::shared_ptr<Flags> flags = std::make_shared<Flags>();
};
