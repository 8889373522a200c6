#include "game/match/GameTimer.h"

#include <algorithm>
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

void GameTimer::LateUpdate() {
  // After the frame's sequences, so a number the closing countdown showed
  // this frame is on the clock this frame too.
  if (isStarted && ShownSeconds() != shown_) WriteDisplay();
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

int GameTimer::ShownSeconds() const {
  Game* game = Game::Exists() ? Game::Instance() : nullptr;
  // Once the match is over the clock holds what it had: a death freezes it.
  const bool counting = game && game->countDown && !game->IsFinished && remainTime <= 10;
  const int closing = counting ? game->countDown->Number() : 0;
  return std::max(remainTime, closing);
}

void GameTimer::WriteDisplay() {
  shown_ = ShownSeconds();
  if (!timeText) return;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d", shown_ / 60, shown_ % 60);
  timeText->SetText(buffer);
}
