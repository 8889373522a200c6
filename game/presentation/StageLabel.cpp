/*
 * Writes the stage number once at start, showing 1 for any lower level.
 */
#include "game/presentation/StageLabel.h"

#include <string>

#include "game/match/Game.h"

void StageLabel::Start() {
  if (text) text->SetText("STAGE " + std::to_string(std::max(1, Game::CurrentLevel)));
}
