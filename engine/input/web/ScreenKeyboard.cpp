#include "engine/input/ScreenKeyboard.h"

#include <emscripten.h>

#include <cstring>

namespace engine {
namespace {

// A name is a few characters; anything longer the page hands over is cut
// here (the field cuts again to its own limit).
constexpr int kMaxBytes = 1024;

}  // namespace

// The page keeps the hidden text box (Module.chompKeyboard in index.html);
// these run on the page's thread, the one the frames run on.
void ScreenKeyboard::Open(const std::string& text, int limit) {
  EM_ASM(
      {
        if (Module.chompKeyboard) Module.chompKeyboard.open(UTF8ToString($0), $1);
      },
      text.c_str(), limit);
}

void ScreenKeyboard::Close() {
  EM_ASM({
    if (Module.chompKeyboard) Module.chompKeyboard.close();
  });
}

std::optional<std::string> ScreenKeyboard::TakeText() {
  const int changed = EM_ASM_INT({
    var k = Module.chompKeyboard;
    return k && k.changed ? 1 : 0;
  });
  if (!changed) return std::nullopt;
  std::string text(kMaxBytes + 1, '\0');
  EM_ASM(
      {
        var k = Module.chompKeyboard;
        k.changed = false;
        stringToUTF8(k.text, $0, $1);
      },
      text.data(), kMaxBytes + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool ScreenKeyboard::TakeDone() {
  return EM_ASM_INT({
           var k = Module.chompKeyboard;
           if (!k || !k.done) return 0;
           k.done = false;
           return 1;
         }) != 0;
}

}  // namespace engine
