#include "engine/anim/AnimationPose.h"

namespace engine {

AnimationPose::AnimationPose(const std::map<std::string, size_t>* boneIndex) : index_(boneIndex) {
  if (index_) bones_.resize(index_->size());
}

void AnimationPose::Reset() {
  for (BonePose& b : bones_) b = BonePose{};
}

BonePose* AnimationPose::Find(const std::string& bone) {
  if (!index_) return nullptr;
  auto it = index_->find(bone);
  return it == index_->end() ? nullptr : &bones_[it->second];
}

void AnimationPose::Rotate(const std::string& bone, const Vector3& e) {
  if (BonePose* b = Find(bone)) {
    b->rotation = b->rotation * Quaternion::Euler(e);
    b->touched = true;
  }
}

void AnimationPose::Offset(const std::string& bone, const Vector3& o) {
  if (BonePose* b = Find(bone)) {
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
