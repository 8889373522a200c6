#pragma once

#include <optional>
#include <vector>

#include "platform/NativeDialog.h"

namespace platform {

/// The dialog for tests: it records what was asked and answers when the
/// test says so, on the test's thread.
class FakeNativeDialog : public NativeDialog {
 public:
  bool Show(const DialogRequest& request, Callback onChoice) override;
  bool isShowing() const override { return pending_.has_value(); }
  /// Answers the showing dialog; false when none is showing.
  bool Answer(DialogChoice choice);
  /// Every request shown, oldest first.
  const std::vector<DialogRequest>& requests() const { return requests_; }

 private:
  std::vector<DialogRequest> requests_;
  std::optional<Callback> pending_;
};

}  // namespace platform
