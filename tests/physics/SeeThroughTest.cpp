#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureGenerator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/city/MeteorManager.h"
#include "game/presentation/PlayerTracer.h"
#include "game/scene/GameLayers.h"
#include "game/scene/MeteorTemplate.h"

using namespace engine;

namespace {

// The camera at the origin looks at a player 20 m ahead; walls stand 10 m out.
class SeeThroughTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    GameObject* cam = Object("Camera", {0, 0, 0});
    cam->SetActive(false);
    tracer = cam->AddComponent<PlayerTracer>();
    tracer->transparent = Material::Create(Color(1, 1, 1, 0.35f));
    tracer->transparent->transparent = true;
    player = Object("Player", {0, -17.5f, 20.8f});
    tracer->player = &player->transform();
    cam->SetActive(true);
    wallMaterial = Material::Create(Color::white(), TextureGenerator::Checker(8, 2, Color::red(), Color::blue()));
  }
  // A wall across the line of sight, its bottom and top at these heights.
  MeshRenderer* Wall(const char* name, float bottom, float top, int layer = GameLayers::Default, float x = 0.0f) {
    BoxCollider* box = Box(name, {x, (bottom + top) * 0.5f, 10.0f}, {10, top - bottom, 1}, layer);
    auto* r = box->gameObject().AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box({10, top - bottom, 1});
    r->SetSharedMaterial(wallMaterial);
    return r;
  }
  // A tree as the city builds one: a crown on the prop layer, no collider.
  MeshRenderer* Tree(const Vector3& crownAt) {
    GameObject* tree = Object("Tree", crownAt - Vector3{0, 3.4f, 0});
    GameObject* crown = GameObject::Create("Leaves", &tree->transform());
    crown->SetLayer(GameLayers::Prop);
    crown->transform().SetLocalPosition({0, 3.4f, 0});
    auto* r = crown->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Sphere(1.8f, 12, 8);
    r->SetSharedMaterial(wallMaterial);
    return r;
  }
  void Check() {
    Run(1);  // colliders join the world
    tracer->transform().SetPosition({0, 0, 0});
    tracer->CheckOverlay();
  }
  PlayerTracer* tracer = nullptr;
  GameObject* player = nullptr;
  std::shared_ptr<Material> wallMaterial;
};

TEST_F(SeeThroughTest, OnlyTheCityBetweenCameraAndPlayerFadesAndKeepsItsOwnLook) {
  // The line to the feet passes 10 m out at about 8.9 m below the camera, the
  // line to the head at about 7 m: this wall hides only the head and crown.
  MeshRenderer* headHider = Wall("Tower", -7.8f, -6.0f);
  MeshRenderer* crowd = Wall("Crowd", -9.5f, -8.5f, GameLayers::Human);
  MeshRenderer* aside = Wall("Aside", 5.0f, 8.0f);
  Check();
  const Material* faded = headHider->sharedMaterial().get();
  EXPECT_NE(faded, wallMaterial.get()) << "a building hiding the head turns see-through";
  EXPECT_TRUE(faded->transparent);
  EXPECT_EQ(faded->mainTexture, wallMaterial->mainTexture) << "faded, not a pale slab";
  EXPECT_NEAR(faded->color.a, 0.35f, 1e-6f);
  EXPECT_EQ(crowd->sharedMaterial(), wallMaterial) << "crowds on the line of sight stay as they are";
  EXPECT_EQ(aside->sharedMaterial(), wallMaterial);

  headHider->transform().SetPosition({0, 30, 10});  // it no longer hides anything
  Check();
  EXPECT_EQ(headHider->sharedMaterial(), wallMaterial) << "its own material comes back";
}

TEST_F(SeeThroughTest, ATreeCrownOnTheLineFadesAndOneBesideItDoesNot) {
  MeshRenderer* hiding = Tree({0, -8.0f, 10.0f});
  MeshRenderer* beside = Tree({6.0f, -8.0f, 10.0f});
  Check();
  EXPECT_TRUE(hiding->sharedMaterial()->transparent) << "a crown hides the player as a wall does";
  EXPECT_TRUE(hiding->sharedMaterial()->frontFacesOnly) << "one veil, not its far side through its near one";
  EXPECT_EQ(beside->sharedMaterial(), wallMaterial);
}

TEST_F(SeeThroughTest, TheFirstFrameAlreadyFadesWhatHidesThePlayer) {
  // The tracer wakes on a frame that is not one of every fifth.
  tracer->SetEnabled(false);
  Run(1);
  while (Time::frameCount() % 5 == 0 || (Time::frameCount() + 1) % 5 == 0) Run(1);
  MeshRenderer* tower = Wall("Tower", -10.0f, 0.0f);
  tracer->SetEnabled(true);
  Run(1);  // no check called by hand: the tracer's own first frame
  EXPECT_TRUE(tower->sharedMaterial()->transparent);
}

TEST_F(SeeThroughTest, BuildingsOfOneMaterialShareOneFadedCopy) {
  MeshRenderer* a = Wall("A", -9.0f, -8.0f);
  MeshRenderer* b = Wall("B", -12.0f, -10.5f);
  b->transform().SetPosition({0, -10.0f, 12.0f});  // across the line to the feet, further out
  Check();
  ASSERT_TRUE(a->sharedMaterial()->transparent);
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial()) << "so faded buildings still draw together";
}

TEST_F(SeeThroughTest, APieceFillingTheViewFadesThinnerThanOneFarOut) {
  tracer->gameObject().SetTag("MainCamera");
  tracer->gameObject().AddComponent<Camera>();
  MeshRenderer* far = Wall("Tower", -7.8f, -6.0f);
  MeshRenderer* near = Wall("Front", -4.0f, 0.0f);
  near->transform().SetPosition({0, -2.0f, 2.0f});  // just ahead of the camera, across the whole view
  Check();
  ASSERT_TRUE(far->sharedMaterial()->transparent);
  ASSERT_TRUE(near->sharedMaterial()->transparent);
  EXPECT_NEAR(far->sharedMaterial()->color.a, 0.35f, 1e-6f);
  EXPECT_LT(near->sharedMaterial()->color.a, 0.2f) << "its veil alone would haze the screen";
  EXPECT_EQ(near->sharedMaterial()->mainTexture, wallMaterial->mainTexture) << "still its own look";
}

TEST_F(SeeThroughTest, WhatHidesALiveMeteorWarningFadesUntilItLands) {
  // A warning well right of the player: the line to it passes 10 m out at
  // x 20, the player's lines at x 0 (the walls are 10 m wide).
  MeshRenderer* hider = Wall("Tower", -12.0f, -6.0f, GameLayers::Default, 20.0f);
  MeshRenderer* aside = Wall("Aside", 5.0f, 8.0f, GameLayers::Default, 20.0f);
  auto* meteors = GameObject::Create("Meteors")->AddComponent<MeteorManager>();
  meteors->warningPrefab = [] { return MeteorTemplate::BuildWarning(); };
  meteors->meteorPrefab = [](Transform& parent) { return MeteorTemplate::BuildMeteor(parent); };
  Check();
  ASSERT_EQ(hider->sharedMaterial(), wallMaterial) << "nothing fades before a meteor comes";

  meteors->GenerateMeteor({40, -18, 20}, 1.0f);
  Check();
  ASSERT_EQ(meteors->warnings.size(), 1u);
  EXPECT_TRUE(hider->sharedMaterial()->transparent) << "the tower between the camera and the warning fades";
  EXPECT_EQ(aside->sharedMaterial(), wallMaterial) << "one off the line stays as it is";

  RunSeconds(MeteorManager::WarningSeconds + MeteorManager::FallSeconds + 0.2);
  Check();
  EXPECT_TRUE(meteors->warnings.empty());
  EXPECT_EQ(hider->sharedMaterial(), wallMaterial) << "its own look comes back once the meteor lands";
}

}  // namespace
