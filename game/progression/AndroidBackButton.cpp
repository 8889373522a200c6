#include "game/progression/AndroidBackButton.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/presentation/ModalPanel.h"
#include "game/progression/InGameDialog.h"
#include "platform/ApplicationQuit.h"
#include "platform/NativeDialog.h"

namespace {
// Escape in the name box only ends the typing.
bool TypingInAField() {
  engine::EventSystem* es = engine::EventSystem::current();
  engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  return field && field->isFocused();
}
}  // namespace

void AndroidBackButton::Update() {
  if (flags->answered.exchange(false) && !flags->NeedQuit) Hold(false);
  const bool typed = wasTyping;
  wasTyping = TypingInAField();
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    // The box may have taken the key already this frame, or be about to.
    if (!typed && !wasTyping) Back();
  } else if (flags->NeedQuit) {
    flags->NeedQuit = false;
    platform::ApplicationQuit::Current().Quit();
  }
}

void AndroidBackButton::Back() {
  if (InGameDialog* d = dialog.Get(); d && d->isShowing()) {
    d->Answer(platform::DialogChoice::No);
    return;
  }
  if (flags->isExistAlert) return;  // the system's dialog has the key now
  if (ModalPanel* top = ModalPanel::TopClosable()) {
    top->close();
    return;
  }
  AskToQuit();
}

void AndroidBackButton::AskToQuit() {
  flags->isExistAlert = true;
  platform::DialogRequest request;
  request.title = "Quit";
  request.message = "Are you sure you want to quit?";
  request.yesLabel = "YES";
  request.noLabel = "NO";
  std::shared_ptr<Flags> shared = flags;
  platform::NativeDialog& asker = dialog ? static_cast<platform::NativeDialog&>(*dialog) : platform::NativeDialog::Current();
  bool shown = asker.Show(request, [shared](platform::DialogChoice choice) {
    if (choice == platform::DialogChoice::Yes) shared->NeedQuit = true;
    else shared->isExistAlert = false;
    shared->answered = true;
  });
  // A dialog that cannot open must not leave the key dead for good.
  if (!shown) flags->isExistAlert = false;
  else Hold(true);
}

// Nobody should lose a match to the question of whether to stop playing.
void AndroidBackButton::Hold(bool hold) {
  if (hold == holding) return;
  holding = hold;
  if (hold) {
    heldTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
  } else {
    engine::Time::SetTimeScale(heldTimeScale);
  }
}
