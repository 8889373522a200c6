/*
 * Turns frame time into whole-second ticks: Update drains a float clock, and Tick lowers the whole
 * number, redraws it and fires whatever is tied to that second. Update does nothing before the
 * start or once the match is finished.
 */
#include "game/match/GameTimer.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "game/city/MeteorManager.h"
#include "game/match/CountDown.h"
#include "game/match/Game.h"

void GameTimer::Awake() { WriteDisplay(); }

void GameTimer::Update() {
  if (!isStarted) return;
  Game* game = Game::Instance();
  if (game && game->IsFinished) return;
  // The float starts at 61 against a shown 60, so the first tick, to 00:59, comes once a full
  // second has passed.
  remainTimeFloat -= engine::Time::deltaTime();
  // At most one tick per frame: a long frame catches up over later frames.
  if (remainTimeFloat < static_cast<float>(remainTime)) Tick();
}

void GameTimer::Tick() {
  remainTime -= 1;
  WriteDisplay();
  Game* game = Game::Instance();
  if (remainTime == 30) {
    MeteorManager::Instance()->StartMeteor();
  } else if (remainTime == 10 && game && game->countDown) {
    // The callback runs seconds later, so it holds a Ref and checks that the Game still exists.
    engine::Ref<Game> ref(game);
    game->countDown->CountDownStart(10, "", 1.0f, [ref] {
      if (ref) ref->GameClear();
    });
  } else if (remainTime == 5) {
    MeteorManager::Instance()->StopMeteor();
  }
}

void GameTimer::WriteDisplay() {
  if (!timeText) return;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", remainTime / 60, remainTime % 60);
  timeText->SetText(buffer);
}
