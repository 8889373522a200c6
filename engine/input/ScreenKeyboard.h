#pragma once

#include <optional>
#include <string>

namespace engine {

/// The phone's on-screen keyboard for the text field being edited. In the
/// browser it is a hidden text box of the page, focused while a field is, so
/// the phone brings up its keyboard; what is typed there comes back as the
/// field's whole text. The desktop has a real keyboard: nothing opens and
/// nothing comes back.
class ScreenKeyboard {
 public:
  /// Brings the keyboard up for a field holding `text`, at most `limit`
  /// characters long (0 = no limit).
  static void Open(const std::string& text, int limit);
  /// Puts it away (the field's edit ended).
  static void Close();
  /// The field's text as typed on the keyboard, when it changed since the last call.
  static std::optional<std::string> TakeText();
  /// True once when the player ended the edit on the keyboard (its enter key,
  /// or by putting the keyboard away).
  static bool TakeDone();
};

}  // namespace engine
