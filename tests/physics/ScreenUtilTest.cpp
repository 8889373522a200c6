/*
 * Checks the screen rules twice: first on bare viewport points at the exact edges of each rule,
 * then on world positions seen through the play camera. In viewport coordinates the visible
 * picture runs from 0 to 1, and each rule widens it by its own margins. The camera tests rely on
 * the object that SetUp stores, both to find a point behind it and to take its tag away.
 */
#include <cmath>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/match/ScreenUtil.h"
#include "support/PlayCamera.h"

using engine::Vector3;

namespace {

// Below and Above give the neighbouring float, the smallest possible step across a boundary.
float Below(float v) { return std::nextafter(v, -1e9f); }
float Above(float v) { return std::nextafter(v, 1e9f); }

// The four limits are part of the region, so test must return inside on them and the opposite one
// float further out. An open region is entered with its limits moved inwards by one float:
// Above(-0.25f) is the first value that is not too far, and Below of that is -0.25 again, which
// is.
struct Rule {
  const char* name;
  bool (*test)(const Vector3&);
  bool inside;  // what the rule says inside its region
  float xMin, xMax, yMin, yMax;
};

TEST(ScreenUtilRulesTest, EveryRuleHoldsExactlyToItsBoundaries) {
  const Rule rules[] = {
      {"IsInScreen", &ScreenUtil::IsInScreenViewport, true, -0.1f, 1.1f, -0.1f, 1.1f},
      {"NeedEffect", &ScreenUtil::NeedEffectViewport, true, -0.5f, 1.5f, -0.5f, 1.45f},
      // Too far is the outside of an open box: its boundary itself is too far.
      {"IsTooFarFromScreen", &ScreenUtil::IsTooFarFromScreenViewport, false, Above(-0.25f), Below(1.25f),
       Above(-0.25f), Below(1.15f)},
  };
  for (const Rule& r : rules) {
    SCOPED_TRACE(r.name);
    // The middle of one axis is well inside the region, so only the other coordinate decides the
    // result.
    const float midX = (r.xMin + r.xMax) / 2, midY = (r.yMin + r.yMax) / 2;
    for (const Vector3& edge : {Vector3{r.xMin, midY}, Vector3{r.xMax, midY}, Vector3{midX, r.yMin},
                                Vector3{midX, r.yMax}, Vector3{r.xMin, r.yMin}, Vector3{r.xMax, r.yMax}}) {
      EXPECT_EQ(r.test(edge), r.inside) << edge.x << ", " << edge.y;
    }
    for (const Vector3& out : {Vector3{Below(r.xMin), midY}, Vector3{Above(r.xMax), midY},
                               Vector3{midX, Below(r.yMin)}, Vector3{midX, Above(r.yMax)}}) {
      EXPECT_EQ(r.test(out), !r.inside) << out.x << ", " << out.y;
    }
  }
}

class ScreenUtilTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = &MakePlayCamera()->gameObject();
  }
  engine::GameObject* camera = nullptr;
};

TEST_F(ScreenUtilTest, WorldPositionsAgainstThePlayView) {
  EXPECT_TRUE(ScreenUtil::IsInScreen({0, 0, 0}));
  EXPECT_FALSE(ScreenUtil::IsTooFarFromScreen({0, 0, 0}));
  // (-8, 0, 30) sits at viewport (0.18, 1.044): on screen by the margin, not too far.
  EXPECT_TRUE(ScreenUtil::IsInScreen({-8, 0, 30}));
  EXPECT_FALSE(ScreenUtil::IsTooFarFromScreen({-8, 0, 30}));
  // x = 20 is at viewport x 1.67: too far, and past the effect range.
  EXPECT_FALSE(ScreenUtil::IsInScreen({20, 0, 0}));
  // 1.67 lies beyond all three upper limits: 1.1 for the screen, 1.25 for too far and 1.5 for
  // effects.
  EXPECT_TRUE(ScreenUtil::IsTooFarFromScreen({20, 0, 0}));
  EXPECT_FALSE(ScreenUtil::NeedEffect({20, 0, 0}));
  EXPECT_TRUE(ScreenUtil::NeedEffect({10, 0, 0}));  // viewport x 1.085
}

TEST_F(ScreenUtilTest, APositionBehindTheCameraIsNegatedFirst) {
  const engine::Transform& t = camera->transform();
  // Mirrored, this point would read (0.5, 0.5) - dead centre. Negated, it is (-0.5, -0.5).
  const Vector3 behind = t.position() - t.forward() * 10;
  Vector3 v;
  // The point is 10 m behind on the view axis. Its depth comes back as +10, so a caller cannot
  // tell from z that it was behind; the negated x and y are what push it off screen.
  ASSERT_TRUE(ScreenUtil::ToViewport(behind, v));
  EXPECT_NEAR(v.x, -0.5f, 1e-4f);
  EXPECT_NEAR(v.y, -0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 10.0f, 1e-3f);
  EXPECT_FALSE(ScreenUtil::IsInScreen(behind));
  EXPECT_TRUE(ScreenUtil::IsTooFarFromScreen(behind));
}

TEST_F(ScreenUtilTest, WithoutAMainCameraNothingIsOnScreen) {
  // Taking the tag away is enough to leave no main camera, though the object lives on. Each rule
  // then gives its off-screen answer, so too far is true while the others are false.
  camera->SetTag("Untagged");
  EXPECT_FALSE(ScreenUtil::IsInScreen({0, 0, 0}));
  EXPECT_FALSE(ScreenUtil::NeedEffect({0, 0, 0}));
  EXPECT_TRUE(ScreenUtil::IsTooFarFromScreen({0, 0, 0}));
}

}  // namespace
