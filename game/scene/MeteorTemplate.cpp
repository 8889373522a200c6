/*
 * Makes the three objects of a meteor strike: the falling rock with its glow, the flat warning
 * circle and the rock that stays behind. MainSceneBuilder passes these functions to MeteorManager
 * as callables. They draw on one look whose meshes, materials and sprite are created on first use.
 * Only the rock left behind gets a collider here; the other two are just pictures.
 */
#include "game/scene/MeteorTemplate.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGenerator.h"
#include "game/city/MeteorManager.h"
#include "game/city/OB.h"
#include "game/scene/GameLayers.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

struct MeteorLook {
  std::shared_ptr<engine::Mesh> rock = engine::Mesh::Sphere(2.0f, 14, 10);
  std::shared_ptr<engine::Mesh> glow = engine::Mesh::Sphere(2.7f, 14, 10);
  std::shared_ptr<engine::Mesh> crater = engine::Mesh::Sphere(2.5f, 16, 10);
  std::shared_ptr<engine::Material> stone = engine::Material::Create(Color::FromBytes(92, 70, 62));
  // Built in a lambda because the transparent flag has to be set after Create, and a member
  // initialiser allows only one expression.
  std::shared_ptr<engine::Material> fire = [] {
    auto m = engine::Material::Create(Color(1.0f, 0.55f, 0.15f, 0.55f));
    m->transparent = true;
    return m;
  }();
  std::shared_ptr<engine::Material> cooled = engine::Material::Create(Color::FromBytes(110, 96, 90));
  std::shared_ptr<engine::Sprite> circle = engine::Sprite::Create(engine::TextureGenerator::Circle(128, 0.12f));
};

// One look shared by every strike, so a shower batches.
const MeteorLook& Look() {
  static const MeteorLook look;
  return look;
}

engine::MeshRenderer* Mesh(GameObject& go, const std::shared_ptr<engine::Mesh>& mesh,
                           const std::shared_ptr<engine::Material>& material) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  // The shared material is set, not a copy per object, which keeps strikes able to batch.
  r->SetSharedMaterial(material);
  return r;
}

}  // namespace

GameObject* MeteorTemplate::BuildMeteor(engine::Transform& parent) {
  const MeteorLook& look = Look();
  GameObject* go = GameObject::Create("Meteor", &parent);
  Mesh(*go, look.rock, look.stone);
  GameObject* glow = GameObject::Create("Glow", &go->transform());
  // The flame trails up and back, where it came from.
  glow->transform().SetLocalPosition({0, 0.6f, 1.0f});
  // The glow's centre lies about 1.17 from the rock's, so the rock's leading side reaches 2.0 +
  // 1.17 = 3.17 and pokes some 0.47 out of the 2.7 glow.
  Mesh(*glow, look.glow, look.fire);
  return go;
}

engine::SpriteRenderer* MeteorTemplate::BuildWarning() {
  GameObject* go = GameObject::Create("MeteorWarning");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = Look().circle;
  // As wide as the blast of a meteor of scale 1; the strike scales it.
  float d = 2.0f * MeteorManager::BlastRadius;
  sprite->size = {d, d};
  sprite->color = Color(1.0f, 0.16f, 0.1f, 0.0f);
  return sprite;
}

OB* MeteorTemplate::BuildRock(engine::Transform* parent) {
  GameObject* go = GameObject::Create("MeteorOB", parent);
  // On this layer the rock meets feet, crowds and Default pieces, while bodies and mouths pass it
  // by.
  go->SetLayer(GameLayers::OB);
  Mesh(*go, Look().crater, Look().cooled);
  // Equal to the radius of the crater mesh, so the rock blocks exactly where it is seen; change
  // the two together.
  go->AddComponent<engine::SphereCollider>()->SetRadius(2.5f);
  auto* ob = go->AddComponent<OB>();
  ob->IsMeteorOB = true;
  return ob;
}
