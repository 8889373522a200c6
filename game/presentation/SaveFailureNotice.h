#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

/// Tells the player, once per run, that progress cannot be saved (a full
/// disk, a read-only or shared data folder): the game plays on, but a player
/// who is not told would lose their progress without knowing why. Sits on the
/// notice's object, which starts hidden.
class SaveFailureNotice : public engine::Behaviour {
 public:
  /// The notice's panel, shown while the notice is up.
  engine::Ref<engine::GameObject> panel;
  /// Seconds the notice stays up.
  float showSeconds = 5.0f;

  void Start() override;
  /// True once the notice has been shown in this run.
  static bool WasShown();
  /// Forgets that it was shown, for tests.
  static void ResetForTests();

 private:
  static engine::Sequence ShowOnFailure(engine::Ref<engine::GameObject> panel, float seconds);
};
