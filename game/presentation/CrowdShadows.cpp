/*
 * Checks each frame whether the crowd's height row or its figures' poses have changed, and places
 * the discs again through GroundShadow only then or while one is lifted.
 */
#include "game/presentation/CrowdShadows.h"

#include "game/presentation/GroundShadow.h"

void CrowdShadows::Add(engine::Transform& disc) {
  discs_.push_back({&disc, false});
  // Forces a full look, since the comparison alone could miss a new disc.
  looked_ = false;
}

void CrowdShadows::LateUpdate() {
  const engine::Matrix4x4& m = transform().localToWorldMatrix();
  const std::array<float, 4> row{m.at(1, 0), m.at(1, 1), m.at(1, 2), m.at(1, 3)};
  const uint64_t changes = transform().childPoseChanges();
  // A lifted disc follows its figure across the ground every frame.
  if (looked_ && !anyLifted_ && row == heightRow_ && changes == figureChanges_) return;
  looked_ = true;
  heightRow_ = row;
  figureChanges_ = changes;
  anyLifted_ = false;
  for (Disc& d : discs_) {
    engine::Transform* disc = d.disc.Get();
    if (!disc) continue;
    GroundShadow::Place(*disc, d.lifted);
    anyLifted_ |= d.lifted;
  }
}
