/*
 * Keeps each transform's local pose as the source and derives world values from it on demand.
 * Setters, including the world ones once they have converted through the parent, store local
 * values and mark the change, which raises version numbers down the part of the subtree that has
 * been read. Readers mark the path to the root as seen, then rebuild a cached matrix or rotation
 * whose stored version is out of date. Hierarchy edits work on the parent pointer and the parent's
 * child list together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform::~Transform() {
  if (watcher_) watcher_->TransformGone(watchTicket_);
}

bool Transform::Watch(TransformWatcher& watcher, uint32_t ticket) const {
  if (watcher_ && watcher_ != &watcher) return false;
  watcher_ = &watcher;
  watchTicket_ = ticket;
  return true;
}

// Comparing addresses keeps a former watcher from removing the present one.
void Transform::Unwatch(const TransformWatcher& watcher) const {
  if (watcher_ == &watcher) watcher_ = nullptr;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

namespace {
// Most rotations handed to us are unit already; skip the square root then.
Quaternion Unit(const Quaternion& q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // The tolerance is on the squared length: a length of 1.001 gives n of about 1.002 and is
  // normalized.
  return std::fabs(n - 1.0f) < 1e-5f ? q : q.normalized();
}
}  // namespace

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Unit(q);
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = p;
  localRotation_ = Unit(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  // Kept apart from the matrix: bounds and points need only the matrix.
  MarkSeen();
  // A change above raises version_ here too, so comparing our own number covers every ancestor.
  if (!rotationValid_ || rotationVersion_ != version_) {
    worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
    rotationValid_ = true;
    rotationVersion_ = version_;
  }
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (parent_) {
    localPosition_ = parent_->InverseTransformPoint(p);
    localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
  } else {
    localPosition_ = p;
    localRotation_ = q.normalized();
  }
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Multiplies per axis and ignores rotation: a child turned 90 degrees about z under a parent
  // scaled (3, 1, 1) reports x = 3, though its own x axis is not stretched.
  for (Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
  return s;
}

void Transform::SetForward(const Vector3& direction) {
  // Shorter than about 1e-6 there is no usable direction, so the rotation stays as it was.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 d = worldPosition - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return localToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // Undo the parents first, then this transform's translation, rotation and
  // scale; steadier than inverting the matrix.
  Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  local = Quaternion::Inverse(localRotation_) * (local - localPosition_);
  const Vector3& s = localScale_;
  // An axis scaled to zero cannot be undone and gives 0: (4, 3, 5) with scale (2, 0, 1) becomes
  // (2, 0, 5).
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  return localToWorldMatrix().MultiplyVector(local);
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateCache();
  return localToWorld_;
}

void Transform::UpdateCache() const {
  // The cache reads our version: later changes above must reach us.
  MarkSeen();
  if (cacheValid_ && cachedVersion_ == version_) return;
  // When just an ancestor moved, the local matrix is still good and one multiplication is enough.
  if (!localMatrixValid_) {
    localMatrix_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localMatrixValid_ = true;
  }
  localToWorld_ = parent_ ? parent_->localToWorldMatrix() * localMatrix_ : localMatrix_;
  cacheValid_ = true;
  cachedVersion_ = version_;
}

void Transform::MarkDirty() {
  // Every caller changed our own local values (or our parent).
  localMatrixValid_ = false;
  if (parent_) ++parent_->childPoseChanges_;
  // The local matrix is invalidated before this because a watcher called from here may read the
  // pose, and would otherwise cache the old matrix under the new version.
  BumpSubtreeVersions();
  OnPoseChanged();
}

thread_local uint64_t Transform::changes_ = 1;

void Transform::BumpSubtreeVersions() {
  // Every world pose below moves with ours; their caches go stale with it.
  ++version_;
  ++changes_;
  // Moving a parent twice without reading the child raises the child's version once. A watcher
  // likewise hears of the second move only if the child was read in between.
  seen_ = false;
  if (watcher_) watcher_->TransformMoved(watchTicket_);
  if (!childSeen_) return;
  // Every seen child is told, and so none stays seen.
  childSeen_ = false;
  // The flag is cleared before the loop, so a read made by a watcher during it can set the flag
  // again.
  for (Transform* child : children_) {
    if (child->seen_) child->BumpSubtreeVersions();
  }
}

// Raises no version of this transform; the caller must mark the change afterwards.
void Transform::DetachFromParent() {
  if (!parent_) return;
  ++parent_->childPoseChanges_;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Also catches newParent being this transform itself; a cycle would make the walks up the
  // parents endless.
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + gameObject().name() + "' cannot become a child of its own child.");
    return;
  }
  // The world pose must be read while the old parent is still attached.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized() : worldRot;
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Also clears the seen flags of the moved subtree, which the new parent may not share.
  MarkDirty();
  gameObject().UpdateActiveInHierarchy();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // Siblings may share a name, so a failed branch moves on to the next match.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &t) return true;
  }
  return false;
}

}  // namespace engine
