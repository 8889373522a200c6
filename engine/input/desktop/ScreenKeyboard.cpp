#include "engine/input/ScreenKeyboard.h"

namespace engine {

// Typing on the desktop arrives as key and text events; there is no keyboard
// to bring up.
void ScreenKeyboard::Open(const std::string&, int) {}

void ScreenKeyboard::Close() {}

std::optional<std::string> ScreenKeyboard::TakeText() { return std::nullopt; }

bool ScreenKeyboard::TakeDone() { return false; }

}  // namespace engine
