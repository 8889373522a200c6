/*
 * Builds the committed city and checks two sides of sharing its meshes and materials. Collected
 * draws must fall into few instanced batches, which needs many pieces to have equal batch keys.
 * Yet each building must keep its own world size and each car its own colour, which is what
 * careless sharing would lose. Pieces are found by name, so the layout's names must match the
 * objects the builder creates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatchKey.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/CityBuilder.h"
#include "game/scene/CityLayout.h"

using engine::GameObject;

class CityDrawTest : public EngineTest {};

TEST_F(CityDrawTest, TheWholeCityDrawsInAFewInstancedBatches) {
  CityLayout layout = CityLayout::LoadMain();
  ASSERT_GT(layout.buildings.size(), 100u);
  GameObject* city = CityBuilder::Build(layout);
  auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
  engine::DrawList list;
  for (engine::MeshRenderer* r : city->GetComponentsInChildren<engine::MeshRenderer>()) r->CollectDraws(list, *camera);
  size_t pieces = layout.buildings.size() + layout.cars.size() + layout.props.size();
  // Guards the limit below: a city that drew little or nothing would also need few batches.
  ASSERT_GT(list.opaque().size(), pieces);
  std::set<engine::DrawBatchKey> batches;
  // The set keeps one of each equal key, so its size is the number of batches these items need.
  for (const engine::DrawItem& item : list.opaque()) batches.insert(engine::DrawBatchKey::Of(item));
  // Ground, roads, box and round fronts by window texture, car, cabin,
  // trunk, leaves, pole, the walls: a few dozen, not one per piece.
  EXPECT_LE(batches.size(), 40u) << "of " << list.opaque().size() << " items";
}

TEST_F(CityDrawTest, SharedMeshesStillDrawEachPieceAtItsOwnSizeAndColour) {
  CityLayout layout = CityLayout::LoadMain();
  GameObject* city = CityBuilder::Build(layout);
  for (const CityPiece& piece : layout.buildings) {
    GameObject* go = GameObject::Find(piece.name);
    ASSERT_NE(go, nullptr) << piece.name;
    auto* r = go->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(r, nullptr) << piece.name;
    // Unturned (or quarter-turned) blocks: the world box is the piece's size.
    float yaw = std::fmod(std::fabs(piece.yaw), 180.0f);
    // A quarter turn swaps width and depth in the world box. Signs and half turns drop out first:
    // -90 and 270 both give 90 and swap, while 180 gives 0 and does not.
    engine::Vector3 want = yaw > 45.0f && yaw < 135.0f ? engine::Vector3{piece.size.z, piece.size.y, piece.size.x}
                                                        : piece.size;
    engine::Vector3 got = r->bounds().size();
    EXPECT_NEAR(got.x, want.x, 0.05f) << piece.name;
    EXPECT_NEAR(got.y, want.y, 0.05f) << piece.name;
    EXPECT_NEAR(got.z, want.z, 0.05f) << piece.name;
  }
  for (const CityPiece& car : layout.cars) {
    GameObject* go = GameObject::Find(car.name);
    ASSERT_NE(go, nullptr) << car.name;
    auto* body = go->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // Asks for the material that is really drawn, so a shared one that gave all cars the same
    // colour would fail here.
    EXPECT_EQ(body->drawnMaterial()->color, car.color) << car.name;
  }
  (void)city;
}
