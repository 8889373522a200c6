#pragma once

#include <atomic>

#include "platform/NativeDialog.h"

namespace platform {

/// The yes/no question as a panel over the game, drawn by the page (a phone's
/// browser has no dialog of its own that would not freeze the game). The
/// answer comes back on the page's thread, which is the game's.
class WebNativeDialog : public NativeDialog {
 public:
  bool Show(const DialogRequest& request, Callback onChoice) override;
  bool isShowing() const override { return showing_; }

  /// The page's answer to the question showing: 1 yes, 0 no, -1 the page has no panel.
  void Answer(int choice);

 private:
  std::atomic<bool> showing_{false};
  Callback onChoice_;
};

}  // namespace platform
