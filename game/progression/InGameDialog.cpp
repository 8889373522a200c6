/*
 * Shows one question at a time and passes its answer to the callback given with it, once, before
 * another can be shown.
 */
#include "game/progression/InGameDialog.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/match/CanvasGroupExtensions.h"

void InGameDialog::Awake() {
  if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}

bool InGameDialog::Show(const platform::DialogRequest& request, Callback onChoice) {
  // A refused question leaves the open one and its waiting callback untouched.
  if (showing_ || !canvasGroup) return false;
  if (titleText) titleText->SetText(request.title);
  if (messageText) messageText->SetText(request.message);
  if (yesText) yesText->SetText(request.yesLabel);
  if (noText) noText->SetText(request.noLabel);
  onChoice_ = std::move(onChoice);
  showing_ = true;
  CanvasGroupExtensions::Show(*canvasGroup);
  return true;
}

void InGameDialog::Answer(platform::DialogChoice choice) {
  if (!showing_) return;
  showing_ = false;
  if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
  // Moved out and cleared first, so a callback that shows another question keeps its new
  // onChoice_.
  Callback done = std::move(onChoice_);
  onChoice_ = nullptr;
  if (done) done(choice);
}
