/*
 * Makes the visible parts of a meteor strike: the falling rock with its flame, the warning circle
 * on the ground, the cooled rock left behind and the marker on the screen's edge. Each Build
 * method returns a new object, while meshes, materials and sprites come from two sets made once
 * and shared. The methods set only shape, colour and starting state; moving, scaling and filling
 * are left to whoever receives the object.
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/city/MeteorManager.h"
#include "game/city/OB.h"
#include "game/presentation/MeteorMarker.h"
#include "game/scene/GameLayers.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The glow is larger than the rock, 2.7 against 2.0, so it wraps it. The crater's 2.5 has to match
// the collider radius in BuildRock.
struct MeteorLook {
  std::shared_ptr<engine::Mesh> rock = engine::Mesh::Sphere(2.0f, 14, 10);
  std::shared_ptr<engine::Mesh> glow = engine::Mesh::Sphere(2.7f, 14, 10);
  std::shared_ptr<engine::Mesh> crater = engine::Mesh::Sphere(2.5f, 16, 10);
  std::shared_ptr<engine::Material> stone = engine::Material::Create(Color::FromBytes(92, 70, 62));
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
  // Made on the first call, not at program start, and kept until the process ends, so reloading
  // the scene reuses it.
  static const MeteorLook look;
  return look;
}

// Hands the renderer the shared material itself. Changing that material through one renderer would
// show on every strike.
engine::MeshRenderer* Mesh(GameObject& go, const std::shared_ptr<engine::Mesh>& mesh,
                           const std::shared_ptr<engine::Material>& material) {
  auto* r = go.AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(material);
  return r;
}

}  // namespace

// The glow is a child of the rock, so moving or scaling the returned object carries the flame
// along.
GameObject* MeteorTemplate::BuildMeteor(engine::Transform& parent) {
  const MeteorLook& look = Look();
  GameObject* go = GameObject::Create("Meteor", &parent);
  Mesh(*go, look.rock, look.stone);
  GameObject* glow = GameObject::Create("Glow", &go->transform());
  // The flame trails up and back, where it came from.
  glow->transform().SetLocalPosition({0, 0.6f, 1.0f});
  // The glow's centre lies about 1.17 from the rock's, more than the 0.7 by which it is larger.
  // The rock therefore pokes out of the flame on the leading side.
  Mesh(*glow, look.glow, look.fire);
  return go;
}

engine::SpriteRenderer* MeteorTemplate::BuildWarning() {
  GameObject* go = GameObject::Create("MeteorWarning");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = Look().circle;
  // As wide as the blast of a meteor of scale 1; the strike scales it.
  float d = 2.0f * MeteorManager::BlastRadius;
  // The blast radius is doubled because size is a full width: a radius of 6 would give a circle 12
  // across.
  sprite->size = {d, d};
  // Alpha starts at 0, so the circle is invisible until its alpha is raised.
  sprite->color = Color(1.0f, 0.16f, 0.1f, 0.0f);
  return sprite;
}

OB* MeteorTemplate::BuildRock(engine::Transform* parent) {
  GameObject* go = GameObject::Create("MeteorOB", parent);
  // On this layer the rock meets feet, crowds and the default layer, as GameLayers sets the pairs.
  go->SetLayer(GameLayers::OB);
  Mesh(*go, Look().crater, Look().cooled);
  go->AddComponent<engine::SphereCollider>()->SetRadius(2.5f);
  auto* ob = go->AddComponent<OB>();
  ob->IsMeteorOB = true;
  return ob;
}

namespace {

// The marker's pieces share their pictures, so a shower of markers batches.
struct MarkerLook {
  std::shared_ptr<engine::Sprite> disk = engine::Sprite::Create(engine::TextureGenerator::Circle(128, 0.04f));
  std::shared_ptr<engine::Sprite> rim = engine::Sprite::Create(engine::TextureGenerator::Ring(128, 0.14f));
  std::shared_ptr<engine::Sprite> pointer = engine::Sprite::Create(engine::TextureGenerator::Arrow(128));
};

// Makes a square picture centred on its parent plus offset. It takes no taps, so a marker never
// blocks a button.
engine::Image* Piece(engine::Transform& parent, const char* name, const engine::Vector2& offset, float size,
                     const std::shared_ptr<engine::Sprite>& sprite, const Color& color) {
  engine::Image* image = UiFactory::Panel(parent, name, {0.5f, 0.5f}, offset, {size, size}, color, false);
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

}  // namespace

MeteorMarker* MeteorTemplate::BuildMarker(engine::Transform& parent) {
  static const MarkerLook look;
  // The root holds the marker at its fullest beat, so it stays whole at the
  // edge and keeps its neighbours clear of it.
  engine::RectTransform* root = UiFactory::Rect(parent, "MeteorMarker", {0, 0}, {0, 0}, {150, 150});
  engine::RectTransform* visual = UiFactory::Rect(*root, "Visual", {0.5f, 0.5f}, {0, 0}, {120, 120});
  // The pointer turns round the disk's centre; the arrow picture's own disc
  // sits 0.1 of its width left of its middle.
  engine::RectTransform* aim = UiFactory::Rect(*visual, "Aim", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // 0.1 of the 150 width is 15, so moving the picture 15 to the right puts its disc on the turning
  // point. Change the size and the offset together.
  Piece(*aim, "Pointer", {15, 0}, 150, look.pointer, Color::FromBytes(255, 200, 40));
  // Pieces added later are drawn over earlier ones: pointer, disk, fill, rim, then the mark on
  // top.
  Piece(*visual, "Disk", {0, 0}, 96, look.disk, Color(1.0f, 0.16f, 0.1f, 0.95f));
  engine::Image* fill = Piece(*visual, "Fill", {0, 0}, 96, look.disk, Color(0.45f, 0.0f, 0.02f, 0.95f));
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->fillOrigin = 2;
  // Starts empty, so the bright disk shows whole; the darker fill of the same size covers it as
  // the amount grows.
  fill->SetFillAmount(0.0f);
  // At 104 against 96, the rim reaches 4 past the disk on every side and hides its edge.
  Piece(*visual, "Rim", {0, 0}, 104, look.rim, Color(1.0f, 0.85f, 0.2f, 1.0f));
  UiFactory::WorldLabel(*visual, "Mark", "!", {0.5f, 0.5f}, {0, 2}, {90, 90}, 72);
  auto* marker = root->gameObject().AddComponent<MeteorMarker>();
  marker->visual = &visual->gameObject();
  marker->fill = fill;
  // Only the pointer hangs under aim, so turning it leaves the "!" upright.
  marker->aim = aim;
  // Only the picture is switched off; the root stays active, and MeteorMarker with it.
  visual->gameObject().SetActive(false);
  return marker;
}
