/*
 * Fixes the rotation and matrix conventions by turning known vectors and comparing where they
 * land. Comparing vectors instead of quaternion components matters because q and -q are the same
 * rotation.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "support/VectorAsserts.h"

using engine::Quaternion;
using engine::Vector3;

namespace {
}  // namespace

TEST(Quaternion, PositivePitchTipsForwardDown) {
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), {0, 1, 0});
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  Quaternion q = Quaternion::Euler(30, 40, 50);
  // A product applies its rightmost factor first: 50 degrees about z, then 30 about x, then 40
  // about y.
  Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(50, Vector3::forward());
  ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {55, 0, 0}, {0, 270, 0}, {300, 100, 5}, {0, 0, 0}};
  for (const Vector3& e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    // Different angle triples can describe one rotation, so the rotated vector is compared and not
    // the angles.
    ExpectNear(Quaternion::Euler(back) * Vector3(1, 2, 3), q * Vector3(1, 2, 3));
    // Angles come back without a minus sign, so a pitch of -60 would read as 300.
    EXPECT_GE(back.x, 0.0f);
    EXPECT_LT(back.y, 360.0f);
  }
}

TEST(Quaternion, LookRotationFacesTheDirection) {
  Vector3 dir = Vector3(1, -1, 2).normalized();
  Quaternion q = Quaternion::LookRotation(dir);
  ExpectNear(q * Vector3::forward(), dir);
  EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f);  // no roll
}

TEST(Matrix4x4, InverseUndoesTRS) {
  auto m = engine::Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({5, -6, 7})), {5, -6, 7});
}
