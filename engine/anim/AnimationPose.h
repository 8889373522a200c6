#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A bone's change from its rest pose: moved by offset, turned by rotation.
struct BonePose {
  Vector3 offset;
  Quaternion rotation;
  bool touched = false;
};

/// What a clip writes for one moment: changes to the bones of a rig. A clip
/// names its bones once (AnimationClip::bones) and writes them by their
/// place in that list; the animator maps those places onto its rig before
/// sampling. Bones the rig does not have are ignored, so one clip fits rigs
/// that lack a tail or arms.
class AnimationPose {
 public:
  /// A clip's bone that the rig does not have.
  static constexpr size_t kMissingBone = std::numeric_limits<size_t>::max();

  AnimationPose() = default;
  /// A rest pose for a rig of boneCount bones.
  explicit AnimationPose(size_t boneCount);

  /// The rig bone of each of the sampled clip's bones (kMissingBone where
  /// the rig lacks it). Kept by pointer: the animator owns the table.
  void BindClipBones(const std::vector<size_t>* rigBoneOfClipBone) { clipBones_ = rigBoneOfClipBone; }

  /// Turns the clip's bone (its place in the clip's list) by Euler angles
  /// (degrees) from its rest rotation.
  void Rotate(size_t clipBone, const Vector3& eulerDegrees);
  /// Moves the clip's bone from its rest position (in its parent's space).
  void Offset(size_t clipBone, const Vector3& offset);

  const std::vector<BonePose>& bones() const { return bones_; }
  std::vector<BonePose>& mutableBones() { return bones_; }
  /// Blends towards another pose (weight 1 = other), bone by bone.
  void BlendTowards(const AnimationPose& other, float weight);
  /// Back to the rest pose, keeping the storage (no allocation).
  void Reset();

 private:
  BonePose* Find(size_t clipBone);
  const std::vector<size_t>* clipBones_ = nullptr;
  std::vector<BonePose> bones_;
};

}  // namespace engine
