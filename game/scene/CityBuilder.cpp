#include "game/scene/CityBuilder.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureGenerator.h"
#include "game/city/CityManager.h"
#include "game/city/OB.h"
#include "game/scene/GameLayers.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Wider than any view reaches from anywhere on the city (the far plane and
// the fog end well inside it).
constexpr float kOutskirtsSize = 2400.0f;

engine::MeshRenderer* AddMesh(GameObject& go, std::shared_ptr<engine::Mesh> mesh,
                              std::shared_ptr<engine::Material> material) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  return r;
}

// One mesh per prop kind, made on first use: the renderer batches copies of
// one mesh into a single draw, and a mesh of its own per car or tree would
// make each of them a draw of its own.
const std::shared_ptr<engine::Mesh>& SharedMesh(const char* kind) {
  static std::map<std::string, std::shared_ptr<engine::Mesh>, std::less<>> meshes;
  auto it = meshes.find(kind);
  if (it != meshes.end()) return it->second;
  std::string k = kind;
  std::shared_ptr<engine::Mesh> mesh;
  if (k == "car") mesh = engine::Mesh::RoundedBox({2.0f, 1.1f, 4.2f}, 0.3f);
  else if (k == "cabin") mesh = engine::Mesh::RoundedBox({1.7f, 0.7f, 2.2f}, 0.25f);
  else if (k == "trunk") mesh = engine::Mesh::Cylinder(0.35f, 2.4f, 8);
  else if (k == "leaves") mesh = engine::Mesh::Sphere(1.8f, 12, 8);
  else if (k == "pole") mesh = engine::Mesh::Cylinder(0.12f, 5.0f, 6);
  else if (k == "road") mesh = engine::Mesh::Plane(1.0f, 1.0f);  // stretched to each road's size
  else if (k == "round") mesh = engine::Mesh::Cylinder(0.5f, 1.0f, 20);  // stretched to each building's size
  else mesh = engine::Mesh::Box();
  return meshes.emplace(std::move(k), std::move(mesh)).first->second;
}

// One material per colour for the plain props (the renderer tints per copy,
// but one material keeps them one kind of thing to look at).
const std::shared_ptr<engine::Material>& PlainMaterial(uint8_t r, uint8_t g, uint8_t b) {
  static std::map<uint32_t, std::shared_ptr<engine::Material>> materials;
  auto& slot = materials[(static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | b];
  if (!slot) slot = engine::Material::Create(Color::FromBytes(r, g, b));
  return slot;
}

// Buildings of one colour share one material and one window texture, so
// the renderer can batch them.
std::shared_ptr<engine::Material> FacadeMaterial(const Color& wall, bool windows) {
  static std::map<std::pair<uint32_t, bool>, std::shared_ptr<engine::Material>> cache;
  uint32_t key = (static_cast<uint32_t>(wall.r * 255) << 16) | (static_cast<uint32_t>(wall.g * 255) << 8) |
                 static_cast<uint32_t>(wall.b * 255);
  auto& slot = cache[{key, windows}];
  if (!slot) {
    std::shared_ptr<engine::Texture> texture;
    if (windows) {
      texture = engine::TextureGenerator::BuildingWindows(4, 8, wall, Color::FromBytes(70, 92, 120),
                                                          Color::FromBytes(255, 230, 160), key);
    }
    slot = engine::Material::Create(windows ? Color::white() : wall, texture);
  }
  return slot;
}

}  // namespace

GameObject* CityBuilder::Build(const CityLayout& layout) {
  GameObject* root = GameObject::Create("City");
  BuildGround(layout, *root);
  for (const CityPiece& building : layout.buildings) BuildBuilding(building, *root);
  for (const CityPiece& car : layout.cars) BuildCar(car, *root);
  for (const CityProp& prop : layout.props) BuildProp(prop, *root);
  for (const CityPiece& ob : layout.obstacles) BuildObstacle(ob, *root);
  return root;
}

void CityBuilder::BuildGround(const CityLayout& layout, GameObject& root) {
  // Fields beyond the wall, out to where the air hides them: no view, however
  // wide or far back, looks past the world's edge into bare sky.
  GameObject* fields = GameObject::Create("Outskirts", &root.transform());
  fields->SetLayer(GameLayers::Ground);
  fields->transform().SetLocalPosition({0, -0.1f, 0});
  AddMesh(*fields, engine::Mesh::Plane(kOutskirtsSize, kOutskirtsSize),
          engine::Material::Create(CityManager::OutskirtsOf(layout.groundColor)))
      ->castShadows = false;
  GameObject* ground = GameObject::Create("Ground", &root.transform());
  ground->SetLayer(GameLayers::Ground);
  // The floor only takes shadows: nothing lies under it to darken.
  AddMesh(*ground, engine::Mesh::Plane(layout.groundSize, layout.groundSize),
          engine::Material::Create(layout.groundColor))
      ->castShadows = false;
  auto* floor = ground->AddComponent<engine::BoxCollider>();
  floor->SetSize({layout.groundSize, 1.0f, layout.groundSize});
  floor->SetCenter({0, -0.5f, 0});
  auto road = engine::Material::Create(Color::FromBytes(86, 90, 98));
  for (const CityRoad& r : layout.roads) {
    GameObject* strip = GameObject::Create("Road", &ground->transform());
    strip->transform().SetLocalPosition({r.position.x, 0.02f, r.position.y});
    strip->transform().SetLocalScale({r.size.x, 1.0f, r.size.y});
    AddMesh(*strip, SharedMesh("road"), road)->castShadows = false;
  }
}

void CityBuilder::BuildBuilding(const CityPiece& piece, GameObject& root) {
  GameObject* go = GameObject::Create(piece.name, &root.transform());
  go->SetLayer(GameLayers::Default);
  go->transform().SetLocalPosition(piece.position);
  go->transform().SetLocalEulerAngles({0, piece.yaw, 0});
  bool tall = piece.size.y > 12.0f;
  bool round = piece.kind == "round" || piece.kind == "tower" || piece.kind == "watertower";
  // Every building shares the unit box (or cylinder), stretched by a child,
  // so all fronts of one colour draw at once. Each face still shows its
  // window texture once, as a box of the building's own size did.
  GameObject* facade = GameObject::Create("Facade", &go->transform());
  facade->SetLayer(GameLayers::Default);
  facade->transform().SetLocalScale(round ? Vector3{piece.size.x, piece.size.y, piece.size.x} : piece.size);
  AddMesh(*facade, SharedMesh(round ? "round" : "box"), FacadeMaterial(piece.color, tall && piece.kind != "stadium"));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(piece.size);
  // Kinematic until a stomp throws it.
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

void CityBuilder::BuildCar(const CityPiece& piece, GameObject& root) {
  GameObject* go = GameObject::Create(piece.name, &root.transform());
  go->transform().SetLocalPosition(piece.position);
  go->transform().SetLocalEulerAngles({0, piece.yaw, 0});
  AddMesh(*go, SharedMesh("car"), engine::Material::Create(piece.color));
  GameObject* cabin = GameObject::Create("Cabin", &go->transform());
  cabin->transform().SetLocalPosition({0, 0.85f, -0.2f});
  AddMesh(*cabin, SharedMesh("cabin"), PlainMaterial(180, 215, 235));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize({2.0f, 1.5f, 4.2f});
  auto* body = go->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
}

void CityBuilder::BuildProp(const CityProp& prop, GameObject& root) {
  GameObject* go = GameObject::Create(prop.kind == "tree" ? "Tree" : "Lamp", &root.transform());
  go->transform().SetLocalPosition(prop.position);
  go->transform().SetLocalScale(Vector3::one() * prop.scale);
  if (prop.kind == "tree") {
    GameObject* trunk = GameObject::Create("Trunk", &go->transform());
    trunk->transform().SetLocalPosition({0, 1.2f, 0});
    AddMesh(*trunk, SharedMesh("trunk"), PlainMaterial(120, 84, 52));
    GameObject* crown = GameObject::Create("Leaves", &go->transform());
    // Not solid, but the camera fades a crown that hides the player.
    crown->SetLayer(GameLayers::Prop);
    crown->transform().SetLocalPosition({0, 3.4f, 0});
    AddMesh(*crown, SharedMesh("leaves"), PlainMaterial(76, 150, 72));
  } else {
    GameObject* pole = GameObject::Create("Pole", &go->transform());
    pole->transform().SetLocalPosition({0, 2.5f, 0});
    AddMesh(*pole, SharedMesh("pole"), PlainMaterial(60, 64, 70));
  }
}

void CityBuilder::BuildObstacle(const CityPiece& piece, GameObject& root) {
  GameObject* go = GameObject::Create(piece.name, &root.transform());
  go->SetLayer(GameLayers::OB);
  go->transform().SetLocalPosition(piece.position);
  AddMesh(*go, engine::Mesh::Box(piece.size), engine::Material::Create(Color::FromBytes(120, 132, 120)));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(piece.size);
  go->AddComponent<OB>();
}
