#pragma once

#include <map>
#include <string>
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

/// What a clip writes for one moment: changes to named bones of a rig.
/// Bones the rig does not have are ignored, so one clip fits rigs that
/// lack a tail or arms.
class AnimationPose {
 public:
  explicit AnimationPose(const std::map<std::string, size_t>* boneIndex = nullptr);

  /// Turns a bone by Euler angles (degrees) from its rest rotation.
  void Rotate(const std::string& bone, const Vector3& eulerDegrees);
  /// Moves a bone from its rest position (in its parent's space).
  void Offset(const std::string& bone, const Vector3& offset);

  const std::vector<BonePose>& bones() const { return bones_; }
  std::vector<BonePose>& mutableBones() { return bones_; }
  /// Blends towards another pose (weight 1 = other), bone by bone.
  void BlendTowards(const AnimationPose& other, float weight);
  /// Back to the rest pose, keeping the storage (no allocation).
  void Reset();

 private:
  BonePose* Find(const std::string& bone);
  const std::map<std::string, size_t>* index_;
  std::vector<BonePose> bones_;
};

}  // namespace engine
