#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Position, rotation and scale of a game object, relative to its parent.
/// World values are cached and recomputed only after a change up the tree.
class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // Local pose.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  /// Both local values at once (one change notification instead of two).
  void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  // World pose.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  /// Approximate world scale (exact without skew).
  Vector3 lossyScale() const;

  // Axes in world space.
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  /// Turns so that forward points along direction (ignored when zero).
  void SetForward(const Vector3& direction);

  /// Turns forward towards a world point.
  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
    LookAt(target.position(), worldUp);
  }
  /// Moves by a world-space offset.
  void Translate(const Vector3& worldOffset) { SetPosition(position() + worldOffset); }
  /// Turns by Euler angles about the local axes.
  void Rotate(const Vector3& eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }

  // Space conversions.
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
  }
  Vector3 TransformVector(const Vector3& local) const;
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Moves under a new parent (null: the root). With worldPositionStays the
  /// world pose is kept; otherwise the local pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// The topmost transform above this one (itself when it has no parent).
  Transform& root();
  /// A direct or deeper child by name path ("Body/Jaw"), or null.
  Transform* Find(std::string_view path) const;
  /// True when this is t or below it.
  bool IsChildOf(const Transform& t) const;

  /// Grows whenever this transform's world pose may have changed: its own
  /// changes and those of every transform above it. A change walks down the
  /// subtree instead, so that the many readers each frame (visibility,
  /// physics sync, world caches) pay nothing.
  uint64_t version() const {
    MarkSeen();
    return version_;
  }
  /// Grows whenever any transform of this thread may have moved: a reader
  /// that saw the same count last time knows nothing moved since.
  static uint64_t changes() { return changes_; }
  /// Grows whenever a direct child changes its own local pose or leaves or
  /// joins: with this transform's own world pose, all a reader of the
  /// children's places needs to know that none of them moved (a crowd's
  /// figures stay where they stood in it while the crowd walks).
  uint64_t childPoseChanges() const { return childPoseChanges_; }
  /// The watcher hears of every growth of version() from now on, with this
  /// ticket, and of the transform's end. One watcher at a time: false when
  /// another one has it already. Watching reads nothing and moves nothing.
  bool Watch(TransformWatcher& watcher, uint32_t ticket) const;
  /// The watcher hears no more (nothing when it was not watching).
  void Unwatch(const TransformWatcher& watcher) const;
  const TransformWatcher* watcher() const { return watcher_; }
  uint32_t watchTicket() const { return watchTicket_; }

 protected:
  /// A derived transform (RectTransform) hears about pose changes here.
  virtual void OnPoseChanged() {}

 private:
  friend class SceneManager;
  void MarkDirty();
  void BumpSubtreeVersions();
  // A change only needs to reach transforms whose version someone read
  // since their last change; the others already differ from anything read.
  // Seen implies every transform above is seen too, so an unseen one's
  // whole subtree is unseen and a change can stop there. A parent also
  // knows whether any child may be seen, so that a change to a crowd whose
  // figures nobody reads does not look at each of them to find that out.
  void MarkSeen() const {
    for (const Transform* t = this; t && !t->seen_; t = t->parent_) {
      t->seen_ = true;
      if (t->parent_) t->parent_->childSeen_ = true;
    }
  }
  void UpdateCache() const;
  void DetachFromParent();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 localToWorld_;
  // The local matrix alone: a figure carried by its moving crowd keeps it.
  mutable Matrix4x4 localMatrix_;
  mutable bool localMatrixValid_ = false;
  mutable Quaternion worldRotation_;
  mutable bool cacheValid_ = false;
  mutable uint64_t cachedVersion_ = 0;
  mutable bool rotationValid_ = false;
  mutable uint64_t rotationVersion_ = 0;
  mutable bool seen_ = false;
  // Set when a child turned seen since the last change went down to the children.
  mutable bool childSeen_ = false;
  uint64_t version_ = 1;
  uint64_t childPoseChanges_ = 0;
  mutable TransformWatcher* watcher_ = nullptr;
  mutable uint32_t watchTicket_ = 0;
  static thread_local uint64_t changes_;
};

}  // namespace engine
