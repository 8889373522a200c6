#pragma once

#include <memory>

#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
}

/// The movement hint's pictures, painted at start-up.
class TutorialArt {
 public:
  /// A pointing hand, index finger up, outlined so it reads on any street.
  static std::shared_ptr<engine::Sprite> Finger();
  /// Where the fingertip touches, as a share of the picture (0..1 both ways, from the bottom left).
  static engine::Vector2 Fingertip();
};
