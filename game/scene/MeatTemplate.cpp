/*
 * Assembles a drumstick from simple meshes and sets it up as food. Build creates an inactive root,
 * hangs four shapes under a separate Body, puts the physics and the game components on the root,
 * and activates it once all references are set. Meshes and materials come from one look created on
 * first use.
 */
#include "game/scene/MeatTemplate.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/HumanGroup.h"
#include "game/city/Meat.h"
#include "game/scene/GameLayers.h"
#include "game/scene/ShapeBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

struct MeatLook {
  std::shared_ptr<engine::Mesh> flesh = engine::Mesh::Sphere(0.75f, 14, 10);
  std::shared_ptr<engine::Mesh> bone = engine::Mesh::Cylinder(0.16f, 1.1f, 8);
  std::shared_ptr<engine::Mesh> knob = engine::Mesh::Sphere(0.22f, 8, 6);
  std::shared_ptr<engine::Material> meat = engine::Material::Create(Color::FromBytes(196, 84, 52));
  std::shared_ptr<engine::Material> white = engine::Material::Create(Color::FromBytes(246, 240, 226));
};

// Every piece shares one look, so the eleven pieces of the first stage batch.
const MeatLook& Look() {
  static const MeatLook look;
  return look;
}


}  // namespace

Meat* MeatTemplate::Build(engine::Transform& parent) {
  GameObject* root = GameObject::Create("Meat", &parent);
  root->SetActive(false);  // wired first; it takes its point on activation
  root->SetLayer(GameLayers::Human);
  // Enlarges everything below the root as well: the flesh, of radius 0.75, shows at 0.75 * 1.6 =
  // 1.2.
  root->transform().SetLocalScale(Vector3::one() * 1.6f);
  GameObject* body = GameObject::Create("Body", &root->transform());
  const MeatLook& look = Look();
  ShapeBuilder::Shape(body->transform(), look.flesh, look.meat, {0, 0.1f, 0.25f}, {0, 0, 0});
  // The quarter turn lays the cylinder along z. Centred at -0.75 with a length of 1.1, it runs
  // from -0.2, inside the flesh, to -1.3, where the two knobs sit.
  ShapeBuilder::Shape(body->transform(), look.bone, look.white, {0, 0.1f, -0.75f}, {90, 0, 0});
  ShapeBuilder::Shape(body->transform(), look.knob, look.white, {-0.12f, 0.1f, -1.3f}, {0, 0, 0});
  ShapeBuilder::Shape(body->transform(), look.knob, look.white, {0.12f, 0.1f, -1.3f}, {0, 0, 0});
  body->transform().SetLocalEulerAngles({0, 35, 0});
  auto* collider = root->AddComponent<engine::SphereCollider>();
  collider->SetRadius(1.0f);
  auto* rigid = root->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so neither forces nor falling move the piece; only code does.
  rigid->SetIsKinematic(true);
  rigid->SetUseGravity(false);
  auto* group = root->AddComponent<HumanGroup>();
  group->isMeat = true;
  group->col = collider;
  group->rigid = rigid;
  auto* meat = root->AddComponent<Meat>();
  // Meat receives just the visible child, so moving it leaves the collider on the root where it
  // is.
  meat->body = &body->transform();
  root->SetActive(true);
  return meat;
}
