/*
 * Holds one change per rig bone and lets a clip write to it through a table from the clip's bone
 * places to rig bones.
 */
#include "engine/anim/AnimationPose.h"

namespace engine {

AnimationPose::AnimationPose(size_t boneCount) : bones_(boneCount) {}

void AnimationPose::Reset() {
  for (BonePose& b : bones_) b = BonePose{};
}

BonePose* AnimationPose::Find(size_t clipBone) {
  if (!clipBones_ || clipBone >= clipBones_->size()) return nullptr;
  const size_t bone = (*clipBones_)[clipBone];
  // kMissingBone is the largest size_t, so this bounds test also turns away bones the rig lacks.
  return bone < bones_.size() ? &bones_[bone] : nullptr;
}

void AnimationPose::Rotate(size_t clipBone, const Vector3& e) {
  if (BonePose* b = Find(clipBone)) {
    // Multiplies onto what is already there, so several calls for one bone in a sample add up.
    b->rotation = b->rotation * Quaternion::Euler(e);
    b->touched = true;
  }
}

void AnimationPose::Offset(size_t clipBone, const Vector3& o) {
  if (BonePose* b = Find(clipBone)) {
    b->offset += o;
    b->touched = true;
  }
}

void AnimationPose::BlendTowards(const AnimationPose& other, float w) {
  for (size_t i = 0; i < bones_.size() && i < other.bones_.size(); ++i) {
    BonePose& a = bones_[i];
    const BonePose& b = other.bones_[i];
    a.offset = a.offset + (b.offset - a.offset) * w;
    a.rotation = Quaternion::Slerp(a.rotation, b.rotation, w);
    a.touched = a.touched || b.touched;
  }
}

}  // namespace engine
