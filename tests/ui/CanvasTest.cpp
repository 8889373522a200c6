/*
 * Checks canvas scaling, the inheritance of group settings and the geometry of filled and sliced
 * images. The scaler is computed on its own without an engine, while the other tests build small
 * trees with the fixture's helpers. Results are read straight after the setters, with no frame
 * stepped. Image checks generate a mesh and reduce it to a number that can be worked out by hand:
 * its area, or its distinct vertex columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/render/Sprite.h"

using namespace engine;

class CanvasTest : public UiTest {};

TEST(CanvasScalerTest, ScaleFollowsWidthHeightOrABlend) {
  CanvasScaler s;
  s.referenceResolution = {1080, 1920};
  // The blend is geometric, not an average. At 1080 x 960 the width ratio is 1 and the height
  // ratio 0.5, so a match of 0.5 gives sqrt(1 * 0.5), about 0.707, where a plain mean would give
  // 0.75.
  struct Case {
    int w, h;
    float match, expected;
  } cases[] = {{1080, 1920, 0, 1},   {540, 960, 0, 0.5f},  {540, 960, 1, 0.5f},  {1080, 960, 0, 1.0f},
               {1080, 960, 1, 0.5f}, {1080, 960, 0.5f, std::sqrt(0.5f)}, {2160, 1920, 0.5f, std::sqrt(2.0f)}};
  for (const Case& c : cases) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ComputeScaleFactor(c.w, c.h), c.expected, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
  }
  // In this mode the screen and reference sizes drop out: 100 x 100 still gives the fixed factor.
  s.uiScaleMode = ScaleMode::ConstantPixelSize;
  s.scaleFactor = 2;
  EXPECT_EQ(s.ComputeScaleFactor(100, 100), 2.0f);
}

TEST_F(CanvasTest, GroupAlphaMultipliesAndBlockingIsInherited) {
  RectTransform* canvas = MakeCanvas();
  RectTransform* screen = Box("Screen", canvas, {0, 0}, {500, 500});
  auto* outer = screen->gameObject().AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  RectTransform* panel = Box("Panel", screen, {0, 0}, {200, 200});
  auto* inner = panel->gameObject().AddComponent<CanvasGroup>();
  inner->alpha = 0.5f;
  Image* img = panel->gameObject().AddComponent<Image>();
  EXPECT_NEAR(inner->EffectiveAlpha(), 0.25f, 1e-6f);
  outer->blocksRaycasts = false;
  EXPECT_FALSE(inner->EffectiveBlocksRaycasts());
  // Both start at values the checks below reject, so a walk that skips the image fails the test.
  float seenAlpha = -1;
  bool seenBlocks = true;
  CanvasTraversal::Walk(*canvas->gameObject().GetComponent<Canvas>(), [&](const GraphicVisit& v) {
    if (v.graphic == img) {
      seenAlpha = v.alpha;
      seenBlocks = v.blocksRaycasts;
    }
  });
  EXPECT_NEAR(seenAlpha, 0.25f, 1e-6f) << "drawing sees the same product";
  EXPECT_FALSE(seenBlocks);
  // Cuts off alpha and blocking together: the inner group is back to its own 0.5 and its own
  // blocking, although the outer one still says otherwise.
  inner->ignoreParentGroups = true;
  EXPECT_NEAR(inner->EffectiveAlpha(), 0.5f, 1e-6f);
  EXPECT_TRUE(inner->EffectiveBlocksRaycasts());
  outer->SetEnabled(false);
  inner->ignoreParentGroups = false;
  EXPECT_NEAR(inner->EffectiveAlpha(), 0.5f, 1e-6f) << "a switched-off group counts for nothing";
}

TEST_F(CanvasTest, ImageFillTakesAShareOfTheArea) {
  RectTransform* canvas = MakeCanvas();
  Image* img = Target("Ring", canvas, {0, 0}, {100, 100});
  img->type = ImageType::Filled;
  // Sums the triangles as half the absolute cross product, so winding does not matter, but
  // overlapping triangles would count twice. Dividing by 100 * 100 turns the sum into a share of
  // the full image.
  auto area = [&] {
    UiMesh mesh;
    img->PopulateMesh(mesh, 1.0f);
    float a = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      Vector2 p = mesh.vertices[mesh.indices[i]].position, q = mesh.vertices[mesh.indices[i + 1]].position,
              r = mesh.vertices[mesh.indices[i + 2]].position;
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a / 10000.0f;
  };
  // The radial rows go through origins 0 to 3, since the covered share must not depend on where
  // the sweep starts.
  struct Case {
    FillMethod method;
    int origin;
    float fill;
  } cases[] = {{FillMethod::Horizontal, 0, 0.3f}, {FillMethod::Vertical, 1, 0.6f}, {FillMethod::Radial360, 0, 0.25f},
               {FillMethod::Radial360, 2, 0.5f},   {FillMethod::Radial360, 3, 0.8f}, {FillMethod::Radial360, 1, 0.125f}};
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.fill);
    EXPECT_NEAR(area(), c.fill, 0.01f) << static_cast<int>(c.method) << " origin " << c.origin;
  }
  img->SetFillAmount(1.7f);
  EXPECT_EQ(img->fillAmount(), 1.0f) << "clamped";
  img->SetFillAmount(-1);
  EXPECT_EQ(area(), 0.0f);
  // A quarter from the bottom, clockwise, covers the lower-left quarter.
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = 0;
  img->SetFillAmount(0.25f);
  UiMesh mesh;
  img->PopulateMesh(mesh, 1.0f);
  // The image is centred on its pivot, so its lower-left quarter is where x and y are both at most
  // zero.
  for (const UiVertex& v : mesh.vertices) {
    EXPECT_LE(v.position.x, 1e-3f);
    EXPECT_LE(v.position.y, 1e-3f);
  }
}

TEST_F(CanvasTest, ASlicedImageKeepsItsCornersAtAnyWidth) {
  RectTransform* canvas = MakeCanvas();
  Image* img = Target("Button", canvas, {0, 0}, {600, 100});
  img->sprite = Sprite::CreateSliced(Texture::White(), {0, 0, 0, 0});
  img->type = ImageType::Sliced;
  // Returns the distinct vertex columns from left to right. The sort must come first because
  // std::unique drops only adjacent equals. A mesh with left and right edges has four columns, a
  // plain quad two.
  auto xs = [&](float width, float height) {
    img->rectTransform()->SetSizeDelta({width, height});
    UiMesh mesh;
    img->PopulateMesh(mesh, 1.0f);
    std::vector<float> out;
    for (const UiVertex& v : mesh.vertices) out.push_back(v.position.x);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  };
  EXPECT_EQ(xs(600, 100).size(), 2u) << "a sprite without edges draws as one quad";
  auto texture = std::make_shared<Texture>(64, 64);
  img->sprite = Sprite::CreateSliced(texture, {20, 20, 20, 20});
  // The multiplier divides: 20 pixels / 0.5 = 40 units.
  img->pixelsPerUnitMultiplier = 0.5f;  // edges of 40 units
  auto wide = xs(600, 100);
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_NEAR(wide[1] - wide[0], 40.0f, 1e-3f);
  EXPECT_NEAR(wide[3] - wide[2], 40.0f, 1e-3f);
  // Two edges of 40 need 80 units but have 60, so they shrink to 30 apiece. The middle column has
  // no width left and its two sides coincide, which leaves three distinct columns.
  auto narrow = xs(60, 100);  // narrower than both edges: they shrink evenly
  ASSERT_EQ(narrow.size(), 3u);
  EXPECT_NEAR(narrow[1] - narrow[0], 30.0f, 1e-3f);
}
