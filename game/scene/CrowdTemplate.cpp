#include "game/scene/CrowdTemplate.h"

#include <array>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseCulling.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureGenerator.h"
#include "game/city/Human.h"
#include "game/city/HumanGroup.h"
#include "game/presentation/CrowdShadows.h"
#include "game/presentation/GroundShadow.h"
#include "game/scene/GameLayers.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

struct Dress {
  Color shirt, trousers;
};

const std::array<Dress, 6>& Dresses() {
  static const std::array<Dress, 6> dresses = {{
      {Color::FromBytes(235, 86, 74), Color::FromBytes(52, 60, 96)},
      {Color::FromBytes(70, 150, 230), Color::FromBytes(60, 60, 66)},
      {Color::FromBytes(250, 200, 60), Color::FromBytes(90, 70, 50)},
      {Color::FromBytes(120, 200, 110), Color::FromBytes(40, 50, 70)},
      {Color::FromBytes(240, 240, 240), Color::FromBytes(30, 30, 36)},
      {Color::FromBytes(200, 110, 210), Color::FromBytes(70, 50, 80)},
  }};
  return dresses;
}

std::shared_ptr<engine::Material> Shared(const Color& c) {
  // One material per colour keeps the figures batched.
  static std::vector<std::pair<Color, std::shared_ptr<engine::Material>>> cache;
  for (auto& [color, material] : cache) {
    if (color == c) return material;
  }
  cache.emplace_back(c, engine::Material::Create(c));
  return cache.back().second;
}

// The figure's shapes sit on its bones themselves, their meshes moved off
// the pivot, so a figure is seven transforms rather than thirteen. Every
// figure shares the same few meshes, so the renderer batches the crowds.
std::shared_ptr<engine::Mesh> Offset(std::shared_ptr<engine::Mesh> mesh, const Vector3& at) {
  for (engine::Vertex& v : mesh->vertices) v.position += at;
  mesh->MarkChanged();
  return mesh;
}

// A figure is a few pixels tall on a phone and there are hundreds of them:
// a plain box of a torso and a six-sided head read the same as rounded and
// finer ones at that size. The crowds were nine tenths of the triangles a
// frame drew, and a software renderer shades every one of them on the
// game's own thread; these are less than half as many.
struct FigureMeshes {
  std::shared_ptr<engine::Mesh> torso = Offset(engine::Mesh::Box({0.42f, 0.5f, 0.26f}), {0, 0.1f, 0});
  std::shared_ptr<engine::Mesh> head = engine::Mesh::Sphere(0.17f, 6, 4);
  std::shared_ptr<engine::Mesh> leg = Offset(engine::Mesh::Box({0.14f, 0.45f, 0.16f}), {0, -0.22f, 0});
  std::shared_ptr<engine::Mesh> arm = Offset(engine::Mesh::Box({0.1f, 0.4f, 0.1f}), {0, -0.18f, 0});
};

const FigureMeshes& Meshes() {
  static const FigureMeshes meshes;
  return meshes;
}

// Hundreds of figures, each of seven moving parts, are the most of what
// would go through the shadow map every frame; a soft dark disc under each
// reads the same from the camera's height for a sliver of the cost.
engine::MeshRenderer* Piece(Transform& bone, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material) {
  auto* r = bone.gameObject().AddComponent<engine::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  r->castShadows = false;
  return r;
}

void BlobShadow(GameObject& figure, CrowdShadows& shadows) {
  static const auto mesh = engine::Mesh::Plane(0.65f, 0.65f);
  static const auto material = [] {
    auto m = engine::Material::Create(Color(0, 0, 0, 0.38f), engine::TextureGenerator::Circle(64, 0.9f));
    m->transparent = true;
    m->unlit = true;
    return m;
  }();
  // A child of its own, so a figure thrown into the air leaves it on the ground.
  GameObject* disc = GameObject::Create("Shadow", &figure.transform());
  disc->transform().SetLocalPosition({0, GroundShadow::Lift, 0});
  shadows.Add(disc->transform());
  auto* r = disc->AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(material);
  r->castShadows = false;
  r->receiveShadows = false;
  // Under everything else that is see-through, and all in one batch.
  r->sortingOrder = -100;
}

Transform* Bone(const char* name, Transform& parent, const Vector3& at) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(at);
  return &go->transform();
}

// Every figure plays these same two clips, one copy of each, so a crowd
// walking in step samples its pose once.
const std::shared_ptr<const engine::AnimationClip>& Walk() {
  static const auto walk = [] {
    auto clip = std::make_shared<engine::AnimationClip>(engine::ProceduralClips::Run(1.4f, 22.0f));
    clip->name = "Walk";
    return std::shared_ptr<const engine::AnimationClip>(std::move(clip));
  }();
  return walk;
}

const std::shared_ptr<const engine::AnimationClip>& Flee() {
  static const std::shared_ptr<const engine::AnimationClip> run =
      std::make_shared<const engine::AnimationClip>(engine::ProceduralClips::Run(2.8f, 40.0f));
  return run;
}

Human* Figure(Transform& crowd, engine::PoseCulling& culling, CrowdShadows& shadows, const Vector3& at,
              const Dress& dress, bool rare) {
  GameObject* go = GameObject::Create("Human", &crowd);
  go->transform().SetLocalPosition(at);
  Transform& t = go->transform();
  static auto skin = engine::Material::Create(Color::FromBytes(240, 200, 165));
  auto shirt = Shared(rare ? Color::white() : dress.shirt);
  auto trousers = Shared(dress.trousers);
  Transform* body = Bone("Body", t, {0, 0.75f, 0});
  const FigureMeshes& m = Meshes();
  auto* torso = Piece(*body, m.torso, shirt);
  Transform* head = Bone("Head", *body, {0, 0.5f, 0});
  Piece(*head, m.head, skin);
  Transform* legL = Bone("LegL", *body, {-0.11f, -0.15f, 0});
  Piece(*legL, m.leg, trousers);
  Transform* legR = Bone("LegR", *body, {0.11f, -0.15f, 0});
  Piece(*legR, m.leg, trousers);
  Transform* armL = Bone("ArmL", *body, {-0.27f, 0.3f, 0});
  Piece(*armL, m.arm, shirt);
  Transform* armR = Bone("ArmR", *body, {0.27f, 0.3f, 0});
  Piece(*armR, m.arm, shirt);
  BlobShadow(*go, shadows);
  auto* animator = go->AddComponent<engine::Animator>();
  for (auto [name, bone] : std::initializer_list<std::pair<const char*, Transform*>>{
           {"Body", body}, {"Head", head}, {"LegL", legL}, {"LegR", legR}, {"ArmL", armL}, {"ArmR", armR}}) {
    animator->AddBone(name, *bone);
  }
  animator->AddState(Walk());
  animator->AddState(Flee());
  animator->cullingRenderer = torso;
  animator->cullingGroup = &culling;
  auto* human = go->AddComponent<Human>();
  human->animator = animator;
  human->renderer = torso;
  if (rare) human->MakeRainbow(*torso);
  return human;
}

HumanGroup* Group(Transform& parent, int figures, int dressOffset, bool rare) {
  GameObject* root = GameObject::Create(rare ? "RareHumanGroup" : "HumanGroup", &parent);
  root->SetActive(false);
  root->SetLayer(GameLayers::Human);
  auto* group = root->AddComponent<HumanGroup>();
  group->isRare = rare;
  // Seen or not as one: the ring of figures (out to 0.85 m, arms and legs
  // swinging out to about 0.5 m more, heads at 1.45 m) with room to spare.
  auto* culling = root->AddComponent<engine::PoseCulling>();
  culling->localBounds = engine::Bounds({0, 1.0f, 0}, {3.8f, 2.6f, 3.8f});
  // And their shadows kept on the ground from here, one look a frame for them all.
  auto* shadows = root->AddComponent<CrowdShadows>();
  // Figures stand in a loose ring; the collider wraps them all.
  for (int i = 0; i < figures; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(figures) + 0.4f * static_cast<float>(i % 2);
    float r = i == 0 ? 0.0f : 0.55f + 0.15f * static_cast<float>(i % 3);
    Vector3 at{std::cos(a) * r, 0, std::sin(a) * r};
    const Dress& dress = Dresses()[static_cast<size_t>((i + dressOffset) % static_cast<int>(Dresses().size()))];
    group->humans.emplace_back(Figure(root->transform(), *culling, *shadows, at, dress, rare));
  }
  // A sphere: against boxes and spheres it is the cheapest shape to test.
  auto* collider = root->AddComponent<engine::SphereCollider>();
  collider->SetRadius(1.1f);
  collider->SetCenter({0, 1.1f, 0});
  auto* rigid = root->AddComponent<engine::Rigidbody>();
  rigid->SetIsKinematic(true);
  rigid->SetUseGravity(false);
  rigid->SetConstraints(HumanGroup::Normal);
  group->col = collider;
  group->rigid = rigid;
  return group;
}

}  // namespace

HumanGroup* CrowdTemplate::Build(int kind, Transform& parent) {
  static const int kFigures[KindCount] = {3, 4, 5, 7};
  int k = ((kind % KindCount) + KindCount) % KindCount;
  return Group(parent, kFigures[k], k * 2, false);
}

HumanGroup* CrowdTemplate::BuildRare(Transform& parent) { return Group(parent, 5, 0, true); }
