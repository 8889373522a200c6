#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The animated finger of the movement hint: it draws a figure of eight, a
/// circle to the right of where it starts and one to the left, for as long
/// as the hint exists.
class TutorialFinger : public engine::Behaviour {
 public:
  /// The finger image.
  engine::Ref<engine::Transform> finger;
  /// Two markers whose distance sets the size of the circles.
  engine::Ref<engine::Transform> center;
  engine::Ref<engine::Transform> right;

  void Start() override;

 private:
  static engine::Sequence Loop(engine::Ref<TutorialFinger> self);
};
