/*
 * Covers what a renderer hands to the drawing code: its world bounds, the material it draws with,
 * the queue its items land in and its place in the registry of enabled renderers. Tests build real
 * game objects on the engine fixture and call CollectDraws themselves, so draw lists are inspected
 * without a GL backend. The registry is shared by all drawable renderers, so the tests that
 * compare it as a whole need it to be empty when they start.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatchKey.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

class RendererTest : public EngineTest {
 protected:
  // Without a material the shared one is set to null. The returned pointer is not the test's to
  // delete.
  MeshRenderer* Make(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat = nullptr) {
    auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterial(mat);
    return r;
  }
};

TEST_F(RendererTest, BoundsFollowScaleRotationAndParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* r = Make(Mesh::Box({1, 2, 4}));
  // With false the child keeps its local values, so it lands on the parent at x = 10. The scales
  // multiply along each axis: z is 4 * 2 * 0.5 = 4, y is 2 * 2 = 4.
  r->transform().SetParent(&parent->transform(), false);
  r->transform().SetLocalScale({1, 1, 0.5f});
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-4f);
  EXPECT_NEAR(b.size().x, 2, 1e-4f);
  EXPECT_NEAR(b.size().y, 4, 1e-4f);
  EXPECT_NEAR(b.size().z, 4, 1e-4f);
  // A quarter turn about y swaps the x and z extents of the world box.
  r->transform().SetLocalEulerAngles({0, 90, 0});
  b = r->bounds();
  EXPECT_NEAR(b.size().x, 4, 1e-3f);
  EXPECT_NEAR(b.size().z, 2, 1e-3f);
}

TEST_F(RendererTest, WithoutMeshTheBaseBoxIsUsed) {
  auto* r = Make(nullptr);
  // With no mesh to measure, this box stands in and still follows the transform: its centre at y =
  // 1 moves to x = 3.
  r->localBounds = Bounds({0, 1, 0}, {2, 2, 2});
  r->transform().SetPosition({3, 0, 0});
  EXPECT_NEAR(r->bounds().center.x, 3, 1e-5f);
  EXPECT_NEAR(r->bounds().center.y, 1, 1e-5f);
}

TEST_F(RendererTest, MaterialCopiesOnFirstAccessAndLeavesTheSharedOneAlone) {
  auto shared = Material::Create(Color::red());
  auto* a = Make(Mesh::Box(), shared);
  auto* b = Make(Mesh::Box(), shared);
  EXPECT_FALSE(a->hasOwnMaterial());
  EXPECT_EQ(a->drawnMaterial(), shared.get());
  // Calling material() is what makes the copy, even before anything is assigned. Code that only
  // wants to look should use drawnMaterial(), which leaves the sharing intact.
  a->material().color = Color::blue();
  EXPECT_TRUE(a->hasOwnMaterial());
  EXPECT_EQ(shared->color, Color::red());
  EXPECT_EQ(b->drawnMaterial()->color, Color::red());
  EXPECT_EQ(a->drawnMaterial()->color, Color::blue());
  EXPECT_EQ(&a->material(), &a->material()) << "the copy is made once";
  // Editing the shared material reaches every renderer still sharing it.
  shared->color = Color::green();
  EXPECT_EQ(b->drawnMaterial()->color, Color::green());
  EXPECT_EQ(a->drawnMaterial()->color, Color::blue());
  // Setting a shared material drops the private copy and its blue, even when it is the same
  // material as before.
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->hasOwnMaterial());
  EXPECT_EQ(a->drawnMaterial()->color, Color::green());
}

TEST_F(RendererTest, DrawItemsGoToTheirQueue) {
  GameObject* cam = GameObject::Create("Cam");
  auto* camera = cam->AddComponent<Camera>();
  auto glass = Material::Create(Color::white());
  glass->transparent = true;
  auto* opaque = Make(Mesh::Box(), Material::Create(Color::white()));
  auto* clear = Make(Mesh::Box(), glass);
  // The transparent flag is not set here; an alpha below 1 is enough to leave the opaque queue.
  // The sprite goes there without any setup.
  auto* faded = Make(Mesh::Box(), Material::Create(Color::white().WithAlpha(0.5f)));
  auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  DrawList list;
  for (DrawableRenderer* r : {static_cast<DrawableRenderer*>(opaque), static_cast<DrawableRenderer*>(clear),
                              static_cast<DrawableRenderer*>(faded), static_cast<DrawableRenderer*>(sprite)}) {
    r->CollectDraws(list, *camera);
  }
  EXPECT_EQ(list.opaque().size(), 1u);
  EXPECT_EQ(list.transparent().size(), 3u);
  EXPECT_EQ(DrawableRenderer::all().size(), 4u);
  // Disabling takes effect in the registry at once, with no frame in between.
  opaque->SetEnabled(false);
  EXPECT_EQ(DrawableRenderer::all().size(), 3u);
}

// Disables leave holes that are squeezed out later: the list must still read
// exactly as enabled renderers in the order they came up, whatever the mix
// of disables, object switches and re-enables.
TEST_F(RendererTest, TheRegistryKeepsEnableOrderThroughDisables) {
  std::vector<MeshRenderer*> made;
  for (int i = 0; i < 9; ++i) made.push_back(Make(Mesh::Box()));
  std::vector<DrawableRenderer*> expected(made.begin(), made.end());
  // Switches a renderer off and drops it from the expected list, by its own flag or through its
  // object. It must come back by the same switch, or it would stay off while the list expects it.
  auto off = [&](MeshRenderer* r, bool object) {
    if (object) r->gameObject().SetActive(false);
    else r->SetEnabled(false);
    std::erase(expected, r);
  };
  // A renderer that comes back goes to the end and does not regain its old place. Call this only
  // for one that is off, or the list would hold it twice.
  auto on = [&](MeshRenderer* r, bool object) {
    if (object) r->gameObject().SetActive(true);
    else r->SetEnabled(true);
    expected.push_back(r);
  };
  off(made[1], false);
  off(made[4], true);
  EXPECT_EQ(DrawableRenderer::all(), expected);
  on(made[1], false);
  off(made[0], false);
  off(made[2], false);
  off(made[3], true);
  off(made[5], false);  // now more holes than renderers: squeezed on the spot
  on(made[4], true);
  // By now the order is 6, 7, 8, 1, 4: the survivors first, then the two that returned, in the
  // order they did.
  EXPECT_EQ(DrawableRenderer::all(), expected);
  made[6]->SetEnabled(false);
  made[6]->SetEnabled(false);  // a second disable changes nothing
  std::erase(expected, made[6]);
  on(made[0], false);
  EXPECT_EQ(DrawableRenderer::all(), expected);
  // Destroying the object must take its renderer out as a disable does. Afterwards made[7] is only
  // compared as an address and must not be followed.
  Object::DestroyImmediate(&made[7]->gameObject());
  std::erase(expected, made[7]);
  EXPECT_EQ(DrawableRenderer::all(), expected);
}

// Only what cuts holes pays for the cut: plain opaque surfaces are drawn by
// the shader without it, see-through ones and alpha-tested ones by the other.
TEST_F(RendererTest, OnlyCutOutAndSeeThroughMaterialsTakeTheCuttingShader) {
  auto* camera = GameObject::Create("Cam")->AddComponent<Camera>();
  auto plain = Material::Create(Color::white());
  auto leaves = Material::Create(Color::white());
  leaves->alphaTest = true;
  auto glass = Material::Create(Color::white());
  glass->transparent = true;
  auto faded = Material::Create(Color::white().WithAlpha(0.5f));
  struct Case {
    std::shared_ptr<Material> material;
    bool cutOut;
  };
  for (const Case& c : {Case{plain, false}, Case{leaves, true}, Case{glass, true}, Case{faded, true}}) {
    // A fresh list for each case keeps the item read below the only one, whichever queue it went
    // to.
    DrawList list;
    Make(Mesh::Box(), c.material)->CollectDraws(list, *camera);
    const DrawItem& item = list.opaque().empty() ? list.transparent().front() : list.opaque().front();
    EXPECT_EQ(DrawBatchKey::Of(item).cutOut, c.cutOut) << (c.material == plain ? "plain" : "other");
  }
}
