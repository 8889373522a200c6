#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Conversions between our math types and Bullet's, for the physics sources
// only (Bullet stays out of every public header).
namespace engine {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform PoseOf(const Transform& t) { return Pose(t.position(), t.rotation()); }
/// The bit of a layer in a layer mask.
inline uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

}  // namespace engine
