#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowBox.h"

using namespace engine;

namespace {

struct CasterCase {
  const char* name;
  Vector3 lightForward;
  Bounds caster;
  bool kept;
};

const Vector3 kSlant = Vector3{1, -1, 0}.normalized();  // the sun low in the west

}  // namespace

TEST(ShadowBoxTest, KeepsWhatOverlapsTheLightsBoxAndDropsWhatIsFarAway) {
  // A 20 m square around the origin.
  const CasterCase cases[] = {
      {"under the focus", Vector3::down(), Bounds({0, 1, 0}, {2, 2, 2}), true},
      {"across the edge", Vector3::down(), Bounds({10.5f, 1, 0}, {2, 2, 2}), true},
      {"a street away", Vector3::down(), Bounds({14, 1, 0}, {2, 2, 2}), false},
      {"across the city", Vector3::down(), Bounds({150, 10, -120}, {10, 20, 10}), false},
      // 20 m up-sun with its top on the line of light to the focus: it
      // stands outside the square but its shadow falls into it.
      {"tall, up-sun", kSlant, Bounds({-20, 20, 0}, {2, 40, 2}), true},
      {"tall, down-sun", kSlant, Bounds({20, 20, 0}, {2, 40, 2}), false},
      {"beyond the depth range", Vector3::down(), Bounds({0, ShadowBox::kDepthReach + 20, 0}, {2, 2, 2}), false},
  };
  for (const CasterCase& c : cases) {
    ShadowBox box(Vector3::zero(), c.lightForward, 10, 1024);
    EXPECT_EQ(box.Overlaps(c.caster), c.kept) << c.name;
  }
}

TEST(ShadowBoxTest, TheMapCoversTheFocusAndEndsAtTheRadius) {
  ShadowBox box({5, 0, 5}, kSlant, 10, 1024);
  auto clip = [&](const Vector3& p) {
    const Matrix4x4& m = box.viewProjection();
    return Vector3{m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
                   m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
                   m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
  };
  Vector3 focus = clip({5, 0, 5});
  EXPECT_LT(std::fabs(focus.x), 0.01f);
  EXPECT_LT(std::fabs(focus.y), 0.01f);
  EXPECT_LT(std::fabs(focus.z), 1.0f);
  // The ground 12 m along z lies off the map (z is across this light).
  EXPECT_GT(std::fabs(clip({5, 0, 17}).x) + std::fabs(clip({5, 0, 17}).y), 1.0f);
  EXPECT_FALSE(box.Overlaps(Bounds({5, 0, 17}, {0.5f, 0.5f, 0.5f})));
  EXPECT_TRUE(box.Overlaps(Bounds({5, 0, 14}, {0.5f, 0.5f, 0.5f})));
}

// A camera high over the street looking down the z axis, the sun low in the
// west: a caster can sit outside the view and still darken it, or sit in the
// map's square and throw its shadow where no one looks.
TEST_F(EngineTest, ACasterCountsOnlyWhenItsShadowCanReachTheView) {
  auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 20, -20});
  camera->transform().LookAt({0, 0, 0});
  struct Case {
    const char* name;
    Bounds caster;
    bool reaches;
  };
  const Case cases[] = {
      {"in view", Bounds({0, 2, 0}, {2, 4, 2}), true},
      // West of the view and tall: its shadow falls east into it.
      {"tall, up-sun of the view", Bounds({-25, 15, 0}, {4, 30, 4}), true},
      // East of the view: its shadow falls further east, away from it.
      {"tall, down-sun of the view", Bounds({40, 15, 0}, {4, 30, 4}), false},
      {"behind the camera", Bounds({0, 2, -40}, {2, 4, 2}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera->IsVisible(c.caster), std::string(c.name) == "in view") << c.name;
    EXPECT_EQ(camera->IsVisible(ShadowBox::ShadowReach(c.caster, kSlant, 0.0f)), c.reaches) << c.name;
  }
}
