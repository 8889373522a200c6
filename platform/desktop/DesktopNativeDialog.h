#pragma once

#include <atomic>
#include <thread>

#include "platform/NativeDialog.h"

namespace platform {

/// The desktop dialog: SDL's message box, shown from a thread of its own so
/// the game keeps running while it waits, as on a phone. It cannot be
/// dismissed without choosing; closing it counts as "no".
class DesktopNativeDialog : public NativeDialog {
 public:
  DesktopNativeDialog() = default;
  /// Waits for an open dialog's thread to finish.
  ~DesktopNativeDialog() override;
  DesktopNativeDialog(const DesktopNativeDialog&) = delete;
  DesktopNativeDialog& operator=(const DesktopNativeDialog&) = delete;

  bool Show(const DialogRequest& request, Callback onChoice) override;
  bool isShowing() const override { return showing_; }

 private:
  std::thread thread_;
  std::atomic<bool> showing_{false};
};

}  // namespace platform
