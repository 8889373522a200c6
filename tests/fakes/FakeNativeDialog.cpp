/*
 * Show parks a single callback, and Answer later runs it.
 */
#include "fakes/FakeNativeDialog.h"

namespace platform {

bool FakeNativeDialog::Show(const DialogRequest& request, Callback onChoice) {
  if (pending_) return false;
  requests_.push_back(request);
  pending_ = std::move(onChoice);
  return true;
}

bool FakeNativeDialog::Answer(DialogChoice choice) {
  if (!pending_) return false;
  Callback cb = std::move(*pending_);
  // Cleared before the callback runs, so the callback can itself Show another dialog.
  pending_.reset();
  if (cb) cb(choice);
  return true;
}

}  // namespace platform
