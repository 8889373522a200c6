/*
 * Checks how anchors, pivot, anchored position and size delta combine into a rectangle, and how it
 * reacts to changes of parent, position and screen. Geometry is read straight after the setters,
 * except after a screen resize, where a frame is stepped first. In the corner arrays, index 0 is
 * the bottom-left and index 2 the top-right.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace {
// One row of layout inputs and its expected result. Size is the anchors' span of the parent plus
// sizeDelta, and the local rectangle starts at minus pivot times size. For "top strip" the span is
// 400 x 0, so the size is 400 x 60. Its pivot hangs 10 below the parent's top edge at y = 100, so
// the bottom lies at 90 - 60 = 30.
struct RectCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
  Rect rect;          // local, around the pivot
  Vector2 worldMin;   // bottom-left corner in the parent's space
};
}  // namespace

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, RectAndCornersFollowAnchorsAndPivot) {
  // Parent: 400 x 200 centred on its origin (pivot in the middle).
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {-50, -25}},
      {"bottom-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {10, 20}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 30}, {-40, -30, 40, 30}, {155, 65}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {-190, -80}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {-200, -60, 400, 60}, {-200, 30}},
  };
  // Without a parent, at the origin and unscaled, its own space equals world space, so world
  // corners can be compared with worldMin directly.
  RectTransform* parent = Box("Parent", nullptr, {0, 0}, {400, 200});
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Box(c.name, parent, {0, 0}, {0, 0});
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchored);
    rt->SetSizeDelta(c.sizeDelta);
    Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
    auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.worldMin.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.worldMin.y, 1e-3f);
    EXPECT_NEAR(corners[2].x - corners[0].x, c.rect.width, 1e-3f);
  }
}

TEST_F(RectTransformTest, ChildrenFollowAResizedParentAndScale) {
  RectTransform* parent = Box("Parent", nullptr, {0, 0}, {400, 200});
  RectTransform* child = Box("Child", parent, {0, 0}, {0, 0});
  child->SetAnchors({0, 0}, {1, 1});
  parent->SetSizeDelta({800, 100});
  EXPECT_NEAR(child->rect().width, 800, 1e-3f);
  RectTransform* pinned = Box("Pinned", parent, {0, 0}, {10, 10});
  pinned->SetAnchors({1, 1}, {1, 1});
  // The right edge of a parent 200 wide lies 100 from its centre, and the pinned child follows it.
  parent->SetSizeDelta({200, 100});
  EXPECT_NEAR(pinned->localPosition().x, 100, 1e-3f) << "stays at the right edge";
  // The parent scales before it turns: (95, 45) becomes (190, 90), and a quarter turn
  // anticlockwise maps (x, y) to (-y, x), giving (-90, 190).
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalEulerAngles({0, 0, 90});
  auto c = pinned->GetWorldCorners();
  EXPECT_NEAR(c[0].x, -90, 1e-2f) << "corner (95, 45) doubled and turned a quarter";
  EXPECT_NEAR(c[0].y, 190, 1e-2f);
}

TEST_F(RectTransformTest, MovingThePlainTransformMovesTheAnchoredPosition) {
  RectTransform* parent = Box("Parent", nullptr, {0, 0}, {400, 200});
  RectTransform* rt = Box("Child", parent, {5, 5}, {10, 10});
  rt->SetLocalPosition({30, 40, 0});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(30, 40));
  RectTransform* other = Box("Other", nullptr, {0, 0}, {100, 100});
  rt->SetAnchors({0, 0}, {0, 0});
  // The child keeps its anchored offset of 30 and measures it from the new parent's left edge at
  // -50, so it lands at -20. Under the old parent, 400 wide, the same offset meant -170.
  rt->SetParent(other, false);
  EXPECT_NEAR(rt->localPosition().x, -50 + 30, 1e-3f) << "a new parent keeps the anchored layout";
}

TEST_F(RectTransformTest, ScreenCanvasCoversTheScreenInPixels) {
  RectTransform* canvas = MakeCanvas();
  EXPECT_NEAR(canvas->rect().width, 1080, 1e-3f);
  RectTransform* corner = Box("Corner", canvas, {0, 0}, {100, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  auto c = corner->GetWorldCorners();
  EXPECT_NEAR(c[2].x, 1080, 1e-2f);
  EXPECT_NEAR(c[2].y, 1920, 1e-2f);
  // Half the reference size in both directions gives a scale of 0.5, so the 100-unit box covers 50
  // pixels, from 490 to 540.
  Screen::SetSize(540, 960);
  Step();
  c = corner->GetWorldCorners();
  EXPECT_NEAR(c[2].x, 540, 1e-2f);
  EXPECT_NEAR(c[0].x, 490, 1e-2f) << "scaled by half with the screen";
}
