#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"

namespace engine {

/// Whether a group of animated figures is seen, asked once a frame for the
/// whole group: a crowd of figures that stand together is in view or out of
/// it as one, and each figure's Animator asks this instead of testing its
/// own renderer against every camera. The box, in this object's local
/// space, must hold every figure of the group in any pose, so that no
/// figure a camera sees goes unposed.
class PoseCulling : public Behaviour {
 public:
  /// The box around the group's figures, in this object's local space.
  Bounds localBounds{Vector3::zero(), Vector3::one()};

  /// True when some camera that draws this object's layer sees the box
  /// (never headless, where nothing is drawn); worked out on the first
  /// question of a frame.
  bool IsSeen() const;

 private:
  mutable int64_t frame_ = -1;
  mutable bool seen_ = false;
};

}  // namespace engine
