#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// The round shadows of a crowd's figures (see GroundShadow), looked after
/// from the crowd: while the crowd walks on the ground and none of its
/// figures moves in it, no shadow can have anything to do, and a frame
/// costs one look at the crowd instead of one at every figure.
class CrowdShadows : public engine::Behaviour {
 public:
  /// A figure's disc, a child of the figure, which is a child of the crowd.
  void Add(engine::Transform& disc);

  void LateUpdate() override;

 private:
  struct Disc {
    engine::Ref<engine::Transform> disc;
    bool lifted = false;
  };
  std::vector<Disc> discs_;
  // What the last full look saw: the crowd's height row of its world
  // matrix (all a figure's height and tilt depend on, besides its own
  // place in the crowd) and how often the figures had changed their places.
  std::array<float, 4> heightRow_{};
  uint64_t figureChanges_ = 0;
  bool looked_ = false;
  bool anyLifted_ = false;
};
