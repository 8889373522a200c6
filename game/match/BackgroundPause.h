#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

/// Holds the match still while the app is in the background: game time
/// stops (clock, bots, crowds, timed steps), sound holds where it is, and
/// coming back lets everything run on from the same moment. A phone can
/// take the app away at any time; nobody should lose a match they could
/// not see. Back in the middle of a match, play waits for a tap, so the
/// player has a finger ready before the rivals move again.
class BackgroundPause : public engine::Behaviour {
 public:
  /// Shown while play waits for the tap (optional).
  engine::Ref<engine::GameObject> resumePrompt;

  /// True while the match is held.
  bool IsPaused() const { return paused; }
  /// True while the app is back and play waits for a tap.
  bool IsWaitingForTap() const { return waitingForTap; }

  void Awake() override;
  void Update() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Pause();
  void Resume();
  void Release();
  void ShowPrompt(bool shown);

  engine::EventHandle suspendHandle;
  engine::EventHandle resumeHandle;
  float heldTimeScale = 1.0f;
  bool paused = false;
  bool waitingForTap = false;
};
