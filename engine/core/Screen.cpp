/*
 * Forwards each Screen call to the ApplicationState of the current engine, which State looks up
 * afresh every time. Screen keeps no copy of its own, so a value set here is what the next getter
 * returns while the same engine stays current.
 */
#include "engine/core/Screen.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
ApplicationState& State() { return Engine::Current().app(); }
}  // namespace

int Screen::width() { return State().screenWidth; }
int Screen::height() { return State().screenHeight; }
float Screen::dpi() { return State().dpi; }
// Stores the two numbers and nothing else: orientation and deviceOrientation keep their values
// until their own setters are called.
void Screen::SetSize(int width, int height) {
  State().screenWidth = width;
  State().screenHeight = height;
}
ScreenOrientation Screen::orientation() { return State().orientation; }
void Screen::SetOrientation(ScreenOrientation o) { State().orientation = o; }
bool Screen::autorotateToPortrait() { return State().autorotateToPortrait; }
bool Screen::autorotateToPortraitUpsideDown() { return State().autorotateToPortraitUpsideDown; }
bool Screen::autorotateToLandscapeLeft() { return State().autorotateToLandscapeLeft; }
bool Screen::autorotateToLandscapeRight() { return State().autorotateToLandscapeRight; }
// Replaces all four flags together, so pass the current value for a flag that should stay.
void Screen::SetAutorotate(bool portrait, bool portraitUpsideDown, bool landscapeLeft, bool landscapeRight) {
  ApplicationState& s = State();
  s.autorotateToPortrait = portrait;
  s.autorotateToPortraitUpsideDown = portraitUpsideDown;
  s.autorotateToLandscapeLeft = landscapeLeft;
  s.autorotateToLandscapeRight = landscapeRight;
}
DeviceOrientation Screen::deviceOrientation() { return State().deviceOrientation; }
void Screen::SetDeviceOrientation(DeviceOrientation o) { State().deviceOrientation = o; }

}  // namespace engine
