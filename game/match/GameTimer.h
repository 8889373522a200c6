#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// The match clock: 60 seconds counted down from "GO!". It starts and stops
/// the meteor shower and, at ten seconds left, starts the closing countdown
/// whose end clears the match.
class GameTimer : public engine::Behaviour {
 public:
  static constexpr int GameDuration = 60;

  /// The clock display.
  engine::Ref<engine::Text> timeText;

  /// Starts the clock (at "GO!").
  void GameStart() { isStarted = true; }
  /// Whole seconds left, as shown.
  float RemainTime() const { return static_cast<float>(remainTime); }
  /// Whole seconds played.
  int PlayTime() const { return GameDuration - remainTime; }
  bool IsStarted() const { return isStarted; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Tick();
  void WriteDisplay();
  /// The seconds the display shows: the clock's, held up to the closing
  /// countdown's number while that still shows one, so the two never disagree.
  int ShownSeconds() const;
  int shown_ = -1;

  int remainTime = GameDuration;
  float remainTimeFloat = GameDuration + 1.0f;
  bool isStarted = false;
};
