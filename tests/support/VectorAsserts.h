#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

/// Expects two vectors to agree per axis; zEps (when given) is the depth's
/// own tolerance, for viewport points whose z is a distance in metres.
inline void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, float eps = 1e-4f,
                       float zEps = -1.0f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, zEps < 0.0f ? eps : zEps);
}
