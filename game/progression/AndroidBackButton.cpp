/*
 * Turns an Escape press into a quit question, and quits from a later update once Yes is chosen.
 * The dialog's answer only sets flags that Update polls, and isExistAlert keeps a second dialog
 * from opening while one is up.
 */
#include "game/progression/AndroidBackButton.h"

#include "engine/input/Input.h"
#include "platform/ApplicationQuit.h"
#include "platform/NativeDialog.h"

void AndroidBackButton::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    if (!flags->isExistAlert) AskToQuit();
  } else if (flags->NeedQuit) {
    flags->NeedQuit = false;
    platform::ApplicationQuit::Current().Quit();
  }
}

void AndroidBackButton::AskToQuit() {
  flags->isExistAlert = true;
  platform::DialogRequest request;
  request.title = "Quit";
  request.message = "Are you sure you want to quit?";
  request.yesLabel = "YES";
  request.noLabel = "NO";
  // The callback shares ownership of the flags instead of holding this, so an answer that arrives
  // after the component is gone still has somewhere to write.
  std::shared_ptr<Flags> shared = flags;
  bool shown = platform::NativeDialog::Current().Show(request, [shared](platform::DialogChoice choice) {
    // Yes leaves isExistAlert set, so another Escape press before the quit does not ask again.
    if (choice == platform::DialogChoice::Yes) shared->NeedQuit = true;
    else shared->isExistAlert = false;
  });
  // A dialog that cannot open must not leave the key dead for good.
  if (!shown) flags->isExistAlert = false;
}
