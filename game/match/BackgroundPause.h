#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

/// Holds the match still while the app is in the background: game time
/// stops (clock, bots, crowds, timed steps), sound holds where it is, and
/// coming back lets everything run on from the same moment. A phone can
/// take the app away at any time; nobody should lose a match they could
/// not see.
class BackgroundPause : public engine::Behaviour {
 public:
  /// True while the match is held.
  bool IsPaused() const { return paused; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Pause();
  void Resume();

  engine::EventHandle suspendHandle;
  engine::EventHandle resumeHandle;
  float heldTimeScale = 1.0f;
  bool paused = false;
};
