#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"

namespace engine {

/// A one-line text box typed on the keyboard (in a phone's browser, its
/// on-screen one: ScreenKeyboard). A click focuses it;
/// typed text goes in at the caret; Return, Escape or a press elsewhere ends
/// the edit and raises onEndEdit with the text.
class InputField : public Behaviour, public IPointerClickHandler, public IDeselectHandler {
 public:
  /// The text shown and edited (a child Text, set by the builder).
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Text> placeholder;
  /// Most characters kept (0 = no limit).
  int characterLimit = 0;
  bool interactable = true;

  const std::string& text() const { return text_; }
  /// Sets the text (cut to the limit) without raising onEndEdit.
  void SetText(std::string value);
  /// True while focused and taking keys.
  bool isFocused() const { return focused_; }
  /// Caret position as a byte index into the text.
  size_t caretPosition() const { return caret_; }
  /// Focuses the field.
  void ActivateInputField();
  /// Ends the edit and raises onEndEdit.
  void DeactivateInputField();

  /// Raised when the text changes by typing.
  Event<const std::string&> onValueChanged;
  /// Raised when an edit ends.
  Event<const std::string&> onEndEdit;

  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnDeselect() override;

 private:
  void Insert(const std::string& s);
  void Backspace();
  // True for a key that ends the edit.
  bool ApplyKey(KeyCode key);
  void ShowText();
  void PlaceCaret();
  std::string text_;
  size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
  Ref<Image> caretImage_;
};

}  // namespace engine
