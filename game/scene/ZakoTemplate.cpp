/*
 * Builds the inactive template object for a small horned dinosaur out of plain shapes, with its
 * animation, physics and game components wired together. Build creates the root and switches it
 * off, Rig hangs the bones and shapes below it and returns the animator, and the collider, body
 * and scripts follow on the root. Meshes, materials and clips come from two function-level
 * statics, so they are made once and shared by whatever is built here.
 */
#include "game/scene/ZakoTemplate.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/city/HumanGroup.h"
#include "game/opponents/ZakoDinosaur.h"
#include "game/scene/GameLayers.h"
#include "game/scene/ShapeBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The initialisers run when Look is first called, not at program start, so the engine's materials
// and meshes are not created before anything needs them.
struct ZakoLook {
  std::shared_ptr<engine::Material> hide = engine::Material::Create(Color::FromBytes(232, 150, 62));
  std::shared_ptr<engine::Material> frill = engine::Material::Create(Color::FromBytes(176, 92, 40));
  std::shared_ptr<engine::Material> horn = engine::Material::Create(Color::FromBytes(248, 240, 222));
  std::shared_ptr<engine::Mesh> torso = engine::Mesh::RoundedBox({1.1f, 0.8f, 1.6f}, 0.25f);
  std::shared_ptr<engine::Mesh> head = engine::Mesh::RoundedBox({0.7f, 0.55f, 0.7f}, 0.15f);
  std::shared_ptr<engine::Mesh> shield = engine::Mesh::RoundedBox({1.2f, 0.8f, 0.15f}, 0.07f);
  std::shared_ptr<engine::Mesh> leg = engine::Mesh::RoundedBox({0.3f, 0.5f, 0.3f}, 0.08f);
  std::shared_ptr<engine::Mesh> tail = engine::Mesh::RoundedBox({0.35f, 0.3f, 0.9f}, 0.1f);
  std::shared_ptr<engine::Mesh> spike = engine::Mesh::Cylinder(0.07f, 0.5f, 6);
};

// One look for every minion, so they batch.
const ZakoLook& Look() {
  static const ZakoLook look;
  return look;
}

// A bone is an empty object marking a joint. Shapes hang from it with an offset of their own, so
// turning the bone swings them around the joint and not around their middle.
Transform* Bone(const char* name, Transform& parent, const Vector3& at) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(at);
  return &go->transform();
}


// Takes the clip by value, so the renaming touches a private copy, which is then moved into a
// shared read-only one.
std::shared_ptr<const engine::AnimationClip> Named(engine::AnimationClip clip, const char* name) {
  clip.name = name;
  return std::make_shared<const engine::AnimationClip>(std::move(clip));
}

// Every minion plays one copy of these.
struct ZakoClips {
  std::shared_ptr<const engine::AnimationClip> idle = Named(engine::ProceduralClips::Idle(), "Tric_Idle");
  std::shared_ptr<const engine::AnimationClip> run = Named(engine::ProceduralClips::Run(3.0f, 30.0f), "Tric_Run");
  std::shared_ptr<const engine::AnimationClip> death = Named(engine::ProceduralClips::Death(), "Tric_Death");
};

const ZakoClips& Clips() {
  static const ZakoClips clips;
  return clips;
}

engine::Animator* Rig(GameObject& root) {
  const ZakoLook& look = Look();
  Transform* body = Bone("Body", root.transform(), {0, 0.75f, 0});
  ShapeBuilder::Shape(*body, look.torso, look.hide, {});
  Transform* head = Bone("Head", *body, {0, 0.15f, 0.95f});
  ShapeBuilder::Shape(*head, look.head, look.hide, {0, 0, 0.2f});
  // The shield leans by 20 degrees and sits behind the two horns, which mirror each other at x =
  // -0.18 and 0.18.
  ShapeBuilder::Shape(*head, look.shield, look.frill, {0, 0.3f, -0.1f}, {-20, 0, 0});
  ShapeBuilder::Shape(*head, look.spike, look.horn, {-0.18f, 0.35f, 0.35f}, {60, 0, 0});
  ShapeBuilder::Shape(*head, look.spike, look.horn, {0.18f, 0.35f, 0.35f}, {60, 0, 0});
  Transform* tail = Bone("Tail", *body, {0, 0.05f, -0.8f});
  ShapeBuilder::Shape(*tail, look.tail, look.hide, {0, 0, -0.4f});
  auto* animator = root.AddComponent<engine::Animator>();
  // Each limb's joint is 0.35 below the body bone, so 0.75 - 0.35 = 0.4 above the root. The
  // shape's centre hangs another 0.2 lower, which lets the limb swing from its upper part.
  for (auto [name, at] : {std::pair{"LegL", Vector3(-0.4f, -0.35f, -0.5f)}, std::pair{"LegR", Vector3(0.4f, -0.35f, -0.5f)},
                          std::pair{"ArmL", Vector3(-0.4f, -0.35f, 0.5f)}, std::pair{"ArmR", Vector3(0.4f, -0.35f, 0.5f)}}) {
    Transform* leg = Bone(name, *body, at);
    ShapeBuilder::Shape(*leg, look.leg, look.hide, {0, -0.2f, 0});
    // Object and animator bone get the same name from one list, so the two cannot drift apart.
    animator->AddBone(name, *leg);
  }
  animator->AddBone("Body", *body);
  animator->AddBone("Head", *head);
  animator->AddBone("Tail", *tail);
  const ZakoClips& clips = Clips();
  // The states share the clip objects; another animator adds the same three pointers, not copies.
  for (const auto& clip : {clips.idle, clips.run, clips.death}) animator->AddState(clip);
  return animator;
}

}  // namespace

ZakoDinosaur* ZakoTemplate::Build() {
  GameObject* root = GameObject::Create("ZakoDinosaur");
  // Switched off before any component is added, so none starts working while its fields are still
  // unset. The object is returned in this state, and whoever uses it has to activate it.
  root->SetActive(false);
  root->SetLayer(GameLayers::Human);
  engine::Animator* animator = Rig(*root);
  auto* collider = root->AddComponent<engine::SphereCollider>();
  collider->SetRadius(1.0f);
  // With radius 1 around a centre at 0.8, the sphere reaches from 0.2 below the root to 1.8 above
  // it.
  collider->SetCenter({0, 0.8f, 0});
  auto* rigid = root->AddComponent<engine::Rigidbody>();
  rigid->SetUseGravity(false);
  rigid->SetConstraints(HumanGroup::Normal);
  // HumanGroup and ZakoDinosaur sit on the same object and must be given the same collider and
  // body, since both act on this one creature.
  auto* group = root->AddComponent<HumanGroup>();
  group->isZakoDinosaur = true;
  group->col = collider;
  group->rigid = rigid;
  auto* zako = root->AddComponent<ZakoDinosaur>();
  zako->animator = animator;
  zako->collider = collider;
  zako->rigid = rigid;
  return zako;
}
