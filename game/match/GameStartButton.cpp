/*
 * Answers a tap with a squeeze to 0.85 of the button's size and calls GameStart once the pulse's
 * 0.2 s are over.
 */
#include "game/match/GameStartButton.h"

#include "framework/core/ComponentExtensions.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"

void GameStartButton::Tap() {
  if (startButton) LerpUtil::ExpandButton(*this, *startButton, 0.85f, 0.2f);
  Orvane::ComponentExtensions::DoAfterSeconds(*this, 0.2f, [] {
    if (Game* game = Game::Instance()) game->GameStart();
  });
}
