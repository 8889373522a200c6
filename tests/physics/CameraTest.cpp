#include <cmath>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraExtensions.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "support/PlayCamera.h"
#include "support/VectorAsserts.h"

using namespace engine;

namespace {

// Viewport x and y are fractions; z is a distance in metres.
constexpr float kXY = 1e-4f, kDepth = 1e-2f;

float Axis(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The follow camera's play view over a dinosaur at the origin.
class CameraTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    camera = MakePlayCamera();
  }
  Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToViewportOfKnownPointsInThePlayView) {
  ASSERT_EQ(Camera::main(), camera);
  // Worked out by hand from the pitch, the offset and a 1080 x 1920 screen.
  ExpectNear(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.490663f, 36.66878f}, kXY, kDepth);
  ExpectNear(camera->WorldToViewportPoint({5, 0, 0}), {0.792615f, 0.490663f, 36.66878f}, kXY, kDepth);
  ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.725109f, 42.40455f}, kXY, kDepth);
  ExpectNear(camera->WorldToViewportPoint({-8, 0, 30}), {0.181348f, 1.044244f, 53.87607f}, kXY, kDepth);
}

TEST_F(CameraTest, APointBehindTheCameraComesOutMirroredWithNegativeDepth) {
  const Transform& t = camera->transform();
  const Vector3 behind = t.position() - t.forward() * 10 + t.right() * 2 + t.up() * 1;
  // Straight projection divides by the negative depth, so right reads left and up reads down.
  const float tanHalf = std::tan(22.5f * 3.14159265f / 180.0f);
  ExpectNear(camera->WorldToViewportPoint(behind),
             {(2 / (-10 * tanHalf * 0.5625f) + 1) * 0.5f, (1 / (-10 * tanHalf) + 1) * 0.5f, -10}, kXY, kDepth);
}

TEST_F(CameraTest, ViewportScreenAndWorldConversionsAgree) {
  ExpectNear(camera->ViewportToScreenPoint({0.5f, 0.25f, 7}), {540, 480, 7}, kXY, kDepth);
  ExpectNear(camera->ScreenToViewportPoint({1080, 960, 7}), {1, 0.5f, 7}, kXY, kDepth);
  const Vector3 world{3, 1, 4};
  const Vector3 screen = camera->WorldToScreenPoint(world);
  ExpectNear(screen, camera->ViewportToScreenPoint(camera->WorldToViewportPoint(world)), kXY, kDepth);
  ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f, 1e-1f);
}

TEST_F(CameraTest, OrthographicViewportIgnoresDepth) {
  camera->orthographic = true;
  camera->orthographicSize = 10;
  const Transform& t = camera->transform();
  const Vector3 p = t.position() + t.forward() * 50 + t.right() * 2.8125f + t.up() * 5;
  ExpectNear(camera->WorldToViewportPoint(p), {0.75f, 0.75f, 50}, kXY, kDepth);
}

TEST_F(CameraTest, RendererVisibilityFollowsTheFrustumAndEnabledCameras) {
  auto* seen = GameObject::Create("seen")->AddComponent<Renderer>();
  auto* behind = GameObject::Create("behind")->AddComponent<Renderer>();
  behind->transform().SetPosition({0, 40, -40});
  auto* aside = GameObject::Create("aside")->AddComponent<Renderer>();
  aside->transform().SetPosition({30, 0, 0});  // x of the viewport well past 1
  EXPECT_TRUE(seen->isVisible());
  EXPECT_FALSE(behind->isVisible());
  EXPECT_FALSE(aside->isVisible());
  seen->gameObject().SetLayer(5);
  camera->cullingMask = ~(1 << 5);
  EXPECT_FALSE(seen->isVisible()) << "the camera does not draw that layer";
  camera->cullingMask = ~0;
  camera->SetEnabled(false);
  EXPECT_FALSE(seen->isVisible());
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, VisibilityFollowsAMovedGrandparent) {
  // Seen through the whole chain: the box sits two parents down, rotated
  // and scaled, and only the top parent moves.
  GameObject* top = GameObject::Create("top");
  GameObject* middle = GameObject::Create("middle", &top->transform());
  middle->transform().SetLocalEulerAngles({0, 90, 0});
  middle->transform().SetLocalScale({2, 2, 2});
  auto* leaf = GameObject::Create("leaf", &middle->transform())->AddComponent<Renderer>();
  leaf->transform().SetLocalPosition({0, 0, 1});  // 2 m along world x once turned and scaled
  ASSERT_TRUE(leaf->isVisible());
  ExpectNear(leaf->bounds().center, {2, 0, 0}, 1e-4f, 1e-4f);
  top->transform().SetPosition({40, 0, 0});
  EXPECT_FALSE(leaf->isVisible()) << "a stale world box would still be in view";
  ExpectNear(leaf->bounds().center, {42, 0, 0}, 1e-4f, 1e-4f);
  top->transform().SetPosition({-2, 0, 0});
  EXPECT_TRUE(leaf->isVisible());
}

TEST_F(CameraTest, AMeshIsSeenExactlyWhenItsWorldBoxIs) {
  // The quick test of a mesh's box must agree with the exact box it stands
  // for, above all at the frustum's edges: a figure swept across the view,
  // turned and scaled under a parent, in steps finer than its size.
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalEulerAngles({10, 35, -20});
  parent->transform().SetLocalScale({1.5f, 0.7f, 1.2f});
  auto* figure = GameObject::Create("figure", &parent->transform())->AddComponent<MeshRenderer>();
  figure->mesh = Mesh::Box({0.42f, 0.5f, 0.26f});
  int seen = 0, unseen = 0;
  for (int ix = -60; ix <= 60; ++ix) {
    for (int iz = -60; iz <= 60; ++iz) {
      figure->transform().SetLocalPosition({0.37f * static_cast<float>(ix), 0.5f, 0.41f * static_cast<float>(iz)});
      figure->transform().SetLocalEulerAngles({0, 7.0f * static_cast<float>(ix + iz), 0});
      const bool exact = camera->IsVisible(figure->bounds());
      ASSERT_EQ(figure->isVisible(), exact) << ix << ", " << iz;
      // The box it is drawn by is the same box up to rounding.
      const Bounds drawn = figure->drawBounds(), world = figure->bounds();
      for (int axis = 0; axis < 3; ++axis) {
        ASSERT_NEAR(Axis(drawn.center, axis), Axis(world.center, axis), 1e-4f) << ix << ", " << iz;
        ASSERT_NEAR(Axis(drawn.extents, axis), Axis(world.extents, axis), 1e-4f) << ix << ", " << iz;
      }
      (exact ? seen : unseen)++;
    }
  }
  EXPECT_GT(seen, 100);
  EXPECT_GT(unseen, 100);
}

TEST_F(CameraTest, ANewEngineSeesOnlyItsOwnCameras) {
  auto* seen = GameObject::Create("seen")->AddComponent<Renderer>();
  ASSERT_TRUE(seen->isVisible());
  {
    // Made and gone while this one runs; its registry must not linger.
    Engine other(9);
    auto* there = GameObject::Create("there")->AddComponent<Renderer>();
    EXPECT_TRUE(Camera::allCameras().empty());
    EXPECT_FALSE(there->isVisible());
    MakePlayCamera();
    EXPECT_TRUE(there->isVisible());
  }
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_TRUE(seen->isVisible());
}

TEST_F(CameraTest, ZoomOutToAdjustWidthWidensOnlyNarrowScreens) {
  CameraExtensions::ZoomOutToAdjustWidth(*camera, {1080, 1920});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f) << "the ideal shape";
  Screen::SetSize(1200, 1920);
  CameraExtensions::ZoomOutToAdjustWidth(*camera, {1080, 1920});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f) << "wider than ideal";
  Screen::SetSize(1080, 2340);
  CameraExtensions::ZoomOutToAdjustWidth(*camera, {1080, 1920});
  EXPECT_NEAR(camera->fieldOfView, 53.57137f, 1e-3f);
  camera->orthographic = true;
  camera->orthographicSize = 5;
  CameraExtensions::ZoomOutToAdjustWidth(*camera, {1080, 1920});
  EXPECT_NEAR(camera->orthographicSize, 6.09375f, 1e-4f);
}

TEST_F(CameraTest, EachEngineKeepsItsOwnCameras) {
  Engine other(7);  // becomes the current engine
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
