/*
 * Builds a complete dinosaur in code, from bones and shapes to colliders, animator and game
 * components. Build creates an inactive root, hangs the bone tree under it, adds the colliders as
 * separate children on their own layers, and finally links the components to each other through
 * their fields. The helpers above it each make one kind of piece, and meshes and ring sprites are
 * cached so that all dinosaurs share them. Skins come from DinosaurLooks, and the same index
 * selects the material here and the ring colour in DinosaurSkins.
 */
#include "game/scene/DinosaurTemplate.h"

#include <map>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureGenerator.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/dinosaurs/DinosaurMouth.h"
#include "game/dinosaurs/Player.h"
#include "game/opponents/Enemy.h"
#include "game/presentation/PlayerLabel.h"
#include "game/opponents/WanderScript.h"
#include "game/scene/DinosaurLooks.h"
#include "game/scene/GameLayers.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Flattens the body looks into three parallel lists filled in the same loop, so one index means
// the same skin in each. They must stay equal in length and order.
const DinosaurSkins& DinosaurSkins::Shared() {
  static const DinosaurSkins skins = [] {
    DinosaurSkins s;
    for (const auto& look : DinosaurLooks::Shared().BodyLooks()) {
      s.textures.push_back(look->material->mainTexture);
      s.ringColors.push_back(look->ringColor);
      s.materials.push_back(look->material);
    }
    return s;
  }();
  return skins;
}

int DinosaurSkins::BotSkin(int playerSkin) const {
  const int count = static_cast<int>(materials.size());
  // With a single skin there is no other to choose, so the bot shares the player's.
  if (count < 2) return 0;
  int skin = engine::Random::Range(0, count - 1);
  // The draw covers one value fewer than there are skins, and values from the player's index
  // upward move up by one to skip it. With the player on skin 1, draws of 0, 1 and 2 become skins
  // 0, 2 and 3. The index passed in must therefore be a real list index, not one that still needs
  // wrapping.
  return skin >= playerSkin ? skin + 1 : skin;
}

namespace {

// Makes an empty node that serves as a joint: shapes hang below it at an offset, so rotating the
// node swings them around the joint and not around their own centre.
Transform* Part(const char* name, Transform& parent, const Vector3& local) {
  GameObject* go = GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(local);
  return &go->transform();
}

engine::MeshRenderer* Shape(Transform& bone, const Vector3& size, const Vector3& offset,
                            std::shared_ptr<engine::Material> material, const char* name = "Shape") {
  GameObject* go = GameObject::Create(name, &bone);
  go->transform().SetLocalPosition(offset);
  auto* r = go->AddComponent<engine::MeshRenderer>();
  // One mesh per shape for all fifteen dinosaurs, so they batch.
  static std::map<std::tuple<float, float, float>, std::shared_ptr<engine::Mesh>> meshes;
  // The exact size is the key, and a new size leaves an empty slot that the next line fills. The
  // static map holds its meshes for the rest of the process, so code must not alter a mesh for one
  // dinosaur alone.
  auto& mesh = meshes[{size.x, size.y, size.z}];
  // The corner radius is a quarter of the shortest side; the torso's 1.6 by 1.5 by 2.4 gives
  // 0.375.
  if (!mesh) mesh = engine::Mesh::RoundedBox(size, std::min({size.x, size.y, size.z}) * 0.25f);
  r->mesh = mesh;
  r->SetSharedMaterial(std::move(material));
  return r;
}

// Gives each collider a child object of its own, because a layer belongs to the whole object and
// the body, foot, mouth and detector each need a different one.
template <class C>
C* OnLayer(Transform& parent, const char* name, int layer, const Vector3& local) {
  GameObject* go = GameObject::Create(name, &parent);
  go->SetLayer(layer);
  go->transform().SetLocalPosition(local);
  return go->AddComponent<C>();
}

// The animationBool texts have to match the parameters used in AddAnimator's transitions. Run and
// Walk share "IsRunning", so they play the same clip and differ only in speed, 6 against 3.
void AddStates(WanderScript& wander) {
  IdleState idle;
  idle.stateName = "Idle";
  wander.idleStates = {idle};
  MovementState run;
  run.stateName = "Run";
  run.animationBool = "IsRunning";
  run.moveSpeed = 6.0f;
  MovementState walk;
  walk.stateName = "Walk";
  walk.animationBool = "IsRunning";
  walk.moveSpeed = 3.0f;
  wander.movementStates = {run, walk};
  AnimalState bite;
  bite.stateName = "Bite";
  bite.animationBool = "IsEating";
  wander.attackingStates = {bite};
  AnimalState death;
  death.stateName = "Death";
  death.animationBool = "IsDead";
  wander.deathStates = {death};
}

// The head and back pieces that ornament skins show; hidden until worn.
std::vector<engine::Ref<GameObject>> AddOrnaments(Transform& head, Transform& body) {
  // One material per dinosaur, shared by its four ornaments.
  auto ivory = engine::Material::Create(Color::white());
  std::vector<engine::Ref<GameObject>> pieces;
  // Each piece is an inactive root under the head or body, and showing an ornament means
  // activating that root. The root names must equal the texts from OrnamentName, and the pieces
  // are created in the enum's order after None: Horns, Crest, Spikes, Frill.
  auto piece = [&](const char* name, Transform& parent) {
    Transform* root = Part(name, parent, {0, 0, 0});
    root->gameObject().SetActive(false);
    pieces.emplace_back(&root->gameObject());
    return root;
  };
  Transform* horns = piece("Horns", head);
  for (float side : {-1.0f, 1.0f}) {
    Transform* horn = Part("Horn", *horns, {0.32f * side, 0.62f, 0.15f});
    // Multiplying by side mirrors the sideways tilt, so the two horns lean in opposite directions.
    horn->SetLocalEulerAngles({-25, 0, -22 * side});
    Shape(*horn, {0.16f, 0.7f, 0.16f}, {0, 0.3f, 0}, ivory);
  }
  Transform* crest = piece("Crest", head);
  Shape(*crest, {0.14f, 0.6f, 1.3f}, {0, 0.72f, 0.1f}, ivory);
  Transform* spikes = piece("Spikes", body);
  for (int i = 0; i < 4; ++i) {
    // The four spikes run from front to back along the body at z 0.8, 0.25, -0.3 and -0.85. They
    // hang from the body and not the head, so they stay still when the head moves.
    Transform* spike = Part("Spike", *spikes, {0, 0.8f, 0.8f - 0.55f * static_cast<float>(i)});
    spike->SetLocalEulerAngles({45, 0, 0});
    Shape(*spike, {0.16f, 0.42f, 0.42f}, {0, 0, 0}, ivory);
  }
  Transform* frill = piece("Frill", head);
  Transform* disc = Part("Disc", *frill, {0, 0.2f, -0.25f});
  disc->SetLocalEulerAngles({80, 0, 0});
  auto* r = GameObject::Create("Shape", disc)->AddComponent<engine::MeshRenderer>();
  // The cache in Shape covers rounded boxes only, so the round frill keeps its own shared mesh.
  static auto frillMesh = engine::Mesh::Cylinder(1.0f, 0.08f, 20);
  r->mesh = frillMesh;
  r->SetSharedMaterial(ivory);
  return pieces;
}

// The bone names are the link between the procedural clips and this rig, so renaming one here
// would detach it from its motion. Each state must be added under the name its transitions use.
void AddAnimator(GameObject& root, const std::vector<std::pair<const char*, Transform*>>& bones) {
  auto* animator = root.AddComponent<engine::Animator>();
  for (const auto& [name, bone] : bones) animator->AddBone(name, *bone);
  animator->AddState(engine::ProceduralClips::Idle());
  animator->AddState(engine::ProceduralClips::Run());
  // No transition below leads from Bite back to Idle; the clip itself is given "Idle" as a name
  // instead.
  animator->AddState(engine::ProceduralClips::Bite("Idle"));
  animator->AddState(engine::ProceduralClips::Death());
  animator->AddTransition("Idle", "Run", "IsRunning", true);
  animator->AddTransition("Run", "Idle", "IsRunning", false);
  animator->AddTransition("Idle", "Bite", "IsEating", true);
  animator->AddTransition("Run", "Bite", "IsEating", true);
  // Death can be entered from each of the other states, and no transition leaves it.
  for (const char* from : {"Idle", "Run", "Bite"}) animator->AddTransition(from, "Death", "IsDead", true);
}

std::shared_ptr<engine::Sprite> RingSprite(float thickness) {
  static std::map<float, std::shared_ptr<engine::Sprite>> sprites;
  // Sprites are cached by thickness, so a texture is generated only for the first dinosaur that
  // asks for that width.
  auto& sprite = sprites[thickness];
  if (!sprite) sprite = engine::Sprite::Create(engine::TextureGenerator::Ring(128, thickness));
  return sprite;
}

// The player is told apart at a glance: a broader ring with a white rim
// around it, and its own label style.
void AddPlayerMarks(GameObject& label, Transform& ring) {
  GameObject* rim = GameObject::Create("PlayerRim", &ring);
  // The small offset keeps the rim and the ring from lying in exactly the same plane. At 4.3
  // against the ring's 3.6, the rim reaches 0.35 beyond it on each side.
  rim->transform().SetLocalPosition({0, 0, -0.01f});
  auto* white = rim->AddComponent<engine::SpriteRenderer>();
  white->sprite = RingSprite(0.08f);
  white->size = {4.3f, 4.3f};
  white->color = engine::Color(1, 1, 1, 0.95f);
  label.AddComponent<PlayerLabel>();
}

}  // namespace

Dinosaur* DinosaurTemplate::Build(bool isPlayer, int skinIndex) {
  const DinosaurSkins& skins = DinosaurSkins::Shared();
  // Wraps an index past the end, so with four skins index 5 wears skin 1. The list must not be
  // empty.
  size_t skin = static_cast<size_t>(skinIndex) % skins.materials.size();
  GameObject* root = GameObject::Create(isPlayer ? "PlayerDinosaur" : "EnemyDinosaur");
  root->SetActive(false);  // wired first; Awake runs on activation with every field set
  root->SetLayer(GameLayers::RexBody);
  Transform& t = root->transform();
  auto material = skins.materials[skin];
  auto belly = engine::Material::Create(Color::FromBytes(246, 232, 200));

  Transform* body = Part("Body", t, {0, 1.5f, 0});
  auto* torso = Shape(*body, {1.6f, 1.5f, 2.4f}, {0, 0, 0}, material, "Torso");
  Shape(*body, {1.2f, 0.9f, 1.8f}, {0, -0.45f, 0.1f}, belly, "Belly");
  Transform* legL = Part("LegL", *body, {-0.55f, -0.6f, -0.2f});
  Shape(*legL, {0.55f, 1.0f, 0.7f}, {0, -0.45f, 0}, material);
  Transform* legR = Part("LegR", *body, {0.55f, -0.6f, -0.2f});
  Shape(*legR, {0.55f, 1.0f, 0.7f}, {0, -0.45f, 0}, material);
  Transform* tail = Part("Tail", *body, {0, 0.1f, -1.2f});
  Shape(*tail, {0.7f, 0.6f, 1.8f}, {0, -0.1f, -0.8f}, material);
  // The shoulder carries the arms and the neck, and the neck carries the head, so a movement of
  // the shoulder takes everything in front along with it.
  Transform* shoulder = Part("Shoulder", *body, {0, 0.45f, 1.0f});
  Transform* armL = Part("ArmL", *shoulder, {-0.7f, -0.5f, 0.1f});
  Shape(*armL, {0.25f, 0.6f, 0.25f}, {0, -0.25f, 0.1f}, material);
  Transform* armR = Part("ArmR", *shoulder, {0.7f, -0.5f, 0.1f});
  Shape(*armR, {0.25f, 0.6f, 0.25f}, {0, -0.25f, 0.1f}, material);
  Transform* neck = Part("Neck", *shoulder, {0, 0.3f, 0.2f});
  Shape(*neck, {0.8f, 0.9f, 0.8f}, {0, 0.2f, 0}, material);
  Transform* head = Part("Head", *neck, {0, 0.7f, 0.4f});
  Shape(*head, {1.1f, 0.8f, 1.4f}, {0, 0.1f, 0.4f}, material);
  // JawParent holds the offset from the head, which leaves the jaw's own local position at zero as
  // its resting pose.
  Transform* jaw = Part("Jaw", *Part("JawParent", *head, {0, -0.25f, 0.0f}), {0, 0, 0});
  Shape(*jaw, {1.0f, 0.3f, 1.2f}, {0, -0.1f, 0.45f}, belly);
  // Adding up the chain at rest, the tip lies 2.85 above the root and 2.8 in front of it.
  Transform* mouthTip = Part("MouthTip", *head, {0, -0.1f, 1.2f});
  Transform* crownPoint = Part("CrownPoint", *head, {0, 0.75f, 0.3f});

  // Label above, ring below; both keep their own world pose.
  GameObject* label = GameObject::Create("NameLabel", &t);
  label->transform().SetLocalPosition({0, 4.6f, 0});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->fontSize = 9.0f;  // 0.9 m per em, readable from the play view
  GameObject* ring = GameObject::Create("Circle", &t);
  ring->transform().SetLocalPosition({0, 0.05f, 0});
  ring->transform().SetLocalEulerAngles({90, 0, 0});
  auto* circle = ring->AddComponent<engine::SpriteRenderer>();
  circle->sprite = RingSprite(isPlayer ? 0.3f : 0.16f);
  circle->size = {3.6f, 3.6f};
  // The Dinosaur component does not exist yet, so the label's link to it is filled in further
  // down.
  if (isPlayer) AddPlayerMarks(*label, ring->transform());

  // Colliders: the body is what rivals' feet and mouths meet; the foot
  // touches the world; mouth and detector are triggers.
  auto* bodyCollider = OnLayer<engine::CapsuleCollider>(t, "RexBodyCollider", GameLayers::RexBody, {0, 1.5f, 0.2f});
  bodyCollider->SetRadius(0.9f);
  bodyCollider->SetHeight(3.4f);
  bodyCollider->SetDirection(2);
  auto* foot = OnLayer<engine::BoxCollider>(t, "RexFoot", GameLayers::RexFoot, {0, 0.5f, 0.1f});
  // Centred at height 0.5 and 1 tall, the box reaches from the root's ground level up to 1.
  foot->SetSize({2.0f, 1.0f, 3.0f});
  // The trigger hangs from the root and not the head, so the bite area does not shift with the
  // head's animation. At rest it spans 1.2 to 3.4 in front of the root.
  auto* mouth = OnLayer<engine::SphereCollider>(t, "RexMouth", GameLayers::RexMouth, {0, 1.6f, 2.3f});
  mouth->SetRadius(1.1f);
  mouth->SetIsTrigger(true);
  auto* detector = OnLayer<engine::SphereCollider>(t, "RexDetector", GameLayers::RexDetector, {0, 1.0f, 0});
  detector->SetRadius(12.0f);
  detector->SetIsTrigger(true);

  auto* rigid = root->AddComponent<engine::Rigidbody>();
  rigid->SetMass(10.0f);
  rigid->SetUseGravity(false);
  // With gravity off and Y frozen, physics neither drops nor lifts the dinosaur, and the two
  // frozen rotations leave only turning about the vertical axis.
  rigid->SetConstraints(engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezeRotationZ);

  // WanderScript gets its states right after this, and both sides meet in the bool names on the
  // animator of the same root.
  AddAnimator(*root, {{"Body", body}, {"LegL", legL}, {"LegR", legR}, {"ArmL", armL}, {"ArmR", armR},
                      {"Tail", tail}, {"Head", head}, {"Jaw", jaw}});
  auto* wander = root->AddComponent<WanderScript>();
  AddStates(*wander);
  wander->rigid = rigid;

  auto* dino = root->AddComponent<Dinosaur>();
  dino->skin = torso;
  // Off screen a bot's bones rest; its clips keep time.
  root->GetComponent<engine::Animator>()->cullingRenderer = torso;
  dino->circle = circle;
  dino->rigid = rigid;
  dino->wander = wander;
  dino->dinosaurLevel = text;
  // Only the player's label has a PlayerLabel, so for bots the lookup gives null and is skipped.
  if (auto* mark = label->GetComponent<PlayerLabel>()) mark->dinosaur = dino;
  dino->crownPosition = crownPoint;
  dino->ornaments = AddOrnaments(*head, *body);
  // These parts sit on the collider objects themselves, beside the colliders they work with, and
  // each points back to the one Dinosaur on the root.
  auto* mouthPart = mouth->gameObject().AddComponent<DinosaurMouth>();
  mouthPart->mouth = mouthTip;
  mouthPart->neck = neck;
  mouthPart->shoulder = shoulder;
  mouthPart->jaw = jaw;
  mouthPart->dinosaur = dino;
  foot->gameObject().AddComponent<DinosaurFoot>()->dinosaur = dino;
  // Every dinosaur carries a brain; the player's removes its own.
  detector->gameObject().AddComponent<Enemy>()->dinosaur = dino;
  if (isPlayer) root->AddComponent<Player>()->dinosaur = dino;
  return dino;
}
