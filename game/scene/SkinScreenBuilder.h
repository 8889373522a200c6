#pragma once

#include "game/progression/ProgressManager.h"

namespace engine {
class Button;
class Transform;
}
class SkinSelector;

/// Builds the skin screen (tabs for the parts, the grid of skins, the share
/// hatched, the egg's buttons), the egg dialog's template and the title's
/// button that opens the screen.
class SkinScreenBuilder {
 public:
  /// The screen on its own canvas above the match's screens, hidden.
  static SkinSelector* Build();
  /// The title's "SKINS" button.
  static engine::Button* AddOpenButton(engine::Transform& title, SkinSelector& selector);
  /// Makes one egg dialog under a parent.
  static ProgressManager::DialogTemplate EggDialogTemplate();
};
