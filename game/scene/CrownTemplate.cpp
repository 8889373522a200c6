/*
 * Assembles a crown out of simple solids and returns it as one hidden object. CrownParts lists
 * every solid with its own transform and colour, and Build combines that list into a single mesh
 * on one renderer, then adds the Crown component. All placement is done in the crown's local space
 * around its centre, so whoever receives the transform has to position it and activate it.
 */
#include "game/scene/CrownTemplate.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/dinosaurs/Crown.h"

using engine::Color;
using engine::Matrix4x4;
using engine::MeshPart;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int kPoints = 5;
constexpr float kRadius = 0.55f;
constexpr float kBandHeight = 0.32f;

std::vector<MeshPart> CrownParts() {
  const Color gold = Color::FromBytes(255, 200, 40);
  const Color gems[] = {Color::FromBytes(230, 40, 60), Color::FromBytes(40, 120, 240), Color::FromBytes(40, 200, 110)};
  // The three meshes are made once and reused by every part; only the matrices and colours differ.
  auto band = engine::Mesh::Cylinder(kRadius, kBandHeight, 20);
  auto point = engine::Mesh::Box({0.34f, 0.34f, 0.12f});
  auto ball = engine::Mesh::Sphere(1.0f, 10, 6);
  std::vector<MeshPart> parts{{band, Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), Vector3::one()), gold}};
  for (int i = 0; i < kPoints; ++i) {
    // Five points give yaws of 0, 72, 144, 216 and 288 degrees, so the spacing stays even if
    // kPoints changes.
    float yaw = 360.0f * static_cast<float>(i) / kPoints;
    Quaternion facing = Quaternion::Euler(0, yaw, 0);
    Vector3 out = facing * Vector3::forward();
    // A box turned on its corner stands on the band as a point; the lower
    // half hides in the band.
    Vector3 base = out * (kRadius * 0.9f) + Vector3::up() * (kBandHeight * 0.5f);
    // The 45 degree roll comes after the 1.5 stretch, so the box is lengthened along its own side
    // and then tipped onto a corner.
    parts.push_back({point, Matrix4x4::TRS(base, facing * Quaternion::Euler(0, 0, 45), {1, 1.5f, 1}), gold});
    parts.push_back({ball, Matrix4x4::TRS(base + Vector3::up() * 0.36f, Quaternion::identity(), Vector3::one() * 0.07f),
                     Color::FromBytes(255, 246, 220)});
    // Gems sit at radius 0.57, just past the band's 0.55, so they show outside it. With three
    // colours for five points the order is red, blue, green, red, blue.
    parts.push_back({ball, Matrix4x4::TRS(out * (kRadius + 0.02f), Quaternion::identity(), Vector3::one() * 0.1f),
                     gems[i % 3]});
  }
  return parts;
}

}  // namespace

engine::Transform* CrownTemplate::Build() {
  engine::GameObject* go = engine::GameObject::Create("Crown");
  go->SetActive(false);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  r->mesh = engine::Mesh::Combine(CrownParts());
  r->SetSharedMaterial(engine::Material::Create(Color::white()));
  r->drawOnTop = true;
  go->AddComponent<Crown>();
  return &go->transform();
}
