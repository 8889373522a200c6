/*
 * Builds a demonstration scene in code: a small city, walking people, an animated dinosaur, a
 * repeating particle burst and a game-like interface. Registering the scene stores a callback that
 * makes one Palette and passes it to the builders that need meshes. AddPart makes the mesh
 * objects, while UiBox and Label make the interface. After that the small behaviours at the top
 * and the Animator components keep things moving. Layout and variety come from loop indices and
 * fixed seeds, not from random numbers, so the scene is laid out the same way each time.
 */
#include "engine/app/ShowcaseScene.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Walks its object around a circle, facing the way it goes.
class CircleWalker : public Behaviour {
 public:
  Vector3 centre;
  float radius = 5;
  float speed = 1;  // radians per second
  float angle = 0;
  void Update() override {
    angle += speed * Time::deltaTime();
    Vector3 p = centre + Vector3{std::cos(angle), 0, std::sin(angle)} * radius;
    // The derivative of the position without the radius, as only the direction matters. Its sign
    // follows speed, so a walker with negative speed still faces forwards; a speed of zero would
    // leave no direction.
    Vector3 dir{-std::sin(angle) * speed, 0, std::cos(angle) * speed};
    transform().SetPosition(p);
    transform().SetForward(dir);
  }
};

// Keeps a world label turned the way the camera looks, so it always reads.
class FaceCamera : public Behaviour {
 public:
  void LateUpdate() override {
    // Copies the camera's rotation instead of aiming at its position, so the text stays parallel
    // to the view. Setting the world rotation also cancels the turning of the object it hangs
    // from.
    if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
  }
};

// Fires its burst again every few seconds.
class BurstRepeater : public Behaviour {
 public:
  float period = 1.5f;
  void Update() override {
    elapsed_ += Time::deltaTime();
    if (elapsed_ < period) return;
    // Starting from zero drops the overshoot, so a long frame gives one burst and not several to
    // catch up.
    elapsed_ = 0;
    if (auto* b = GetComponent<ParticleBurst>()) b->Play();
  }

 private:
  float elapsed_ = 0;
};

// Made once per scene build and passed by reference, so the city, people and dinosaur share the
// same few meshes.
struct Palette {
  std::shared_ptr<Mesh> box = Mesh::Box();
  std::shared_ptr<Mesh> rounded = Mesh::RoundedBox({1, 1, 1}, 0.18f, 2);
  std::shared_ptr<Mesh> capsule = Mesh::Capsule(0.22f, 1.0f, 10);
  std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 14, 9);
  std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 12);
  std::shared_ptr<Mesh> ground = Mesh::Plane(1, 1, 8);
  std::shared_ptr<Material> plain = Material::Create(Color::white());
};

// Position and scale are relative to the parent, or to the world when parent is null. A part hung
// under a scaled part is stretched along with it.
MeshRenderer* AddPart(const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh,
                      const std::shared_ptr<Material>& material, const Vector3& pos, const Vector3& scale,
                      const Color& tint) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->SetSharedMaterial(material);
  // White means no tint, so such parts keep using the shared material as it is.
  if (tint != Color::white()) r->material().color = tint;
  return r;
}

void BuildEnvironment() {
  // Comes first so that settings left by an earlier scene do not show through.
  RenderSettings::Reset();
  RenderSettings::ambientSkyColor = Color::FromBytes(140, 165, 200);
  RenderSettings::ambientGroundColor = Color::FromBytes(110, 100, 90);
  RenderSettings::fogColor = Color::FromBytes(170, 210, 240);
  RenderSettings::fogStart = 45;
  RenderSettings::fogEnd = 120;

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 27, -19});
  // Looking down at 55 degrees from a height of 27, the view meets the ground about 18.9 units
  // ahead, close to the origin.
  cam->transform().SetEulerAngles({55, 0, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 50;
  // Matches the fog, so distant ground fades into the background without a visible edge.
  camera->backgroundColor = RenderSettings::fogColor;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({52, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->color = Color::FromBytes(255, 240, 220);
  light->intensity = 0.95f;
}

void BuildCity(const Palette& p) {
  auto ground = Material::Create(Color::FromBytes(128, 188, 112));
  AddPart("Ground", nullptr, p.ground, ground, {0, 0, 0}, {240, 1, 240}, Color::white());
  auto asphalt = Material::Create(Color::FromBytes(92, 96, 108));
  auto sidewalk = Material::Create(Color::FromBytes(205, 200, 190));
  // Gives roads at -32, -16, 0, 16 and 32 along both axes, each 6 wide.
  for (int i = -2; i <= 2; ++i) {
    float c = static_cast<float>(i) * 16.0f;
    AddPart("Road", nullptr, p.box, asphalt, {c, 0.02f, 0}, {6, 0.04f, 160}, Color::white());
    // Lies 0.005 higher than the roads it crosses, as surfaces at the same height would flicker
    // where they overlap.
    AddPart("Road", nullptr, p.box, asphalt, {0, 0.025f, c}, {160, 0.04f, 6}, Color::white());
  }
  const Color walls[] = {Color::FromBytes(244, 214, 170), Color::FromBytes(180, 212, 236), Color::FromBytes(238, 180, 170),
                         Color::FromBytes(220, 226, 232), Color::FromBytes(200, 230, 190)};
  std::shared_ptr<Material> fronts[3];
  // Three window patterns from seeds 7, 8 and 9. Their walls are white so that each building's
  // tint sets the wall colour.
  for (int k = 0; k < 3; ++k) {
    auto tex = TextureGenerator::BuildingWindows(4, 4, Color::white(), Color::FromBytes(90, 120, 160),
                                                 Color::FromBytes(255, 230, 150), 7u + static_cast<uint32_t>(k));
    fronts[k] = Material::Create(Color::white(), tex);
  }
  auto roof = Material::Create(Color::FromBytes(110, 105, 115));
  for (int bx = -2; bx < 2; ++bx) {
    for (int bz = -2; bz < 3; ++bz) {
      // Block centres fall midway between roads: bx of -2 gives x = -24, between the roads at -32
      // and -16.
      Vector3 centre{static_cast<float>(bx) * 16.0f + 8.0f, 0, static_cast<float>(bz) * 16.0f - 8.0f};
      // True for the four blocks whose centres are at 8 or -8 on both axes.
      bool park = std::fabs(centre.x) < 10 && std::fabs(centre.z) < 10;
      AddPart("Sidewalk", nullptr, p.box, sidewalk, centre + Vector3{0, 0.08f, 0}, {10.5f, 0.16f, 10.5f}, Color::white());
      if (park) {
        // The blocks by the crossing are parks, so the square stays open.
        AddPart("Lawn", nullptr, p.box, ground, centre + Vector3{0, 0.1f, 0}, {9.5f, 0.16f, 9.5f}, Color::white());
        continue;
      }
      // The added fives keep the seed positive, so the remainders below are valid array indices.
      // The first block, with bx and bz both -2, gets 21 + 39 = 60.
      int seed = (bx + 5) * 7 + (bz + 5) * 13;
      for (int q = 0; q < 2; ++q) {
        // Heights run from 5 to at most 17.8. Seed 60 gives 180 % 9 = 0 and a height of 5 for the
        // first building, then 240 % 9 = 6 and 14.6 for the second.
        float h = 5.0f + static_cast<float>((seed * (q + 3)) % 9) * 1.6f;
        float w = 3.8f + static_cast<float>((seed + q) % 3) * 0.5f;
        // Half the height plus 0.16 stands the building on the sidewalk, whose top is at 0.16.
        Vector3 at = centre + Vector3{q == 0 ? -2.3f : 2.3f, h * 0.5f + 0.16f, (q == 0 ? 1.0f : -1.2f)};
        // The tint and the window tiling below differ per building, so both go through the part's
        // own material() and not through fronts.
        auto* b = AddPart("Building", nullptr, p.box, fronts[(seed + q) % 3], at, {w, h, w}, walls[(seed + q) % 5]);
        // Tile the window pattern by floors so every floor has windows.
        b->material().mainTextureScale = {1, std::max(1.0f, std::round(h / 3.2f))};
        // The roof is 0.25 thick and centred 0.12 above the wall top, so it sinks in by 0.005 and
        // leaves no gap.
        AddPart("Roof", nullptr, p.box, roof, at + Vector3{0, h * 0.5f + 0.12f, 0}, {w + 0.3f, 0.25f, w + 0.3f},
                Color::white());
      }
    }
  }
  auto trunk = Material::Create(Color::FromBytes(130, 90, 60));
  auto leaves = Material::Create(Color::FromBytes(90, 170, 80));
  for (int i = 0; i < 16; ++i) {
    float side = (i % 2) ? 1.0f : -1.0f;
    // Each pair of indices shares a z and takes opposite sides of the road. The rows run from -12
    // to 10.4 in steps of 3.2.
    Vector3 at{side * (5.0f + static_cast<float>(i % 3) * 2.5f), 0.16f, -12.0f + static_cast<float>(i / 2) * 3.2f};
    // Keeps the crossing clear: the rows at -2.4, 0.8 and 4.0 are dropped, which leaves ten trees.
    if (std::fabs(at.z) < 4.5f) continue;
    AddPart("Trunk", nullptr, p.cylinder, trunk, at + Vector3{0, 0.9f, 0}, {0.35f, 1.8f, 0.35f}, Color::white());
    AddPart("Crown", nullptr, p.sphere, leaves, at + Vector3{0, 2.4f, 0}, {2.0f, 1.8f, 2.0f}, Color::white());
  }
}

void BuildPeople(const Palette& p) {
  const Color shirts[] = {Color::FromBytes(240, 90, 90), Color::FromBytes(80, 140, 240), Color::FromBytes(250, 200, 60),
                          Color::FromBytes(120, 200, 120), Color::FromBytes(200, 120, 220)};
  auto skin = Material::Create(Color::FromBytes(240, 200, 170));
  auto legs = Material::Create(Color::FromBytes(60, 70, 100));
  for (int i = 0; i < 24; ++i) {
    GameObject* person = GameObject::Create("Human");
    auto* walker = person->AddComponent<CircleWalker>();
    // The remainders by 3, 4 and 5 repeat at different rates, so centres and radii mix and people
    // do not walk in rings. Radii run from 5 to 11.4.
    walker->centre = {static_cast<float>(i % 3) * 3.0f - 3.0f, 0, static_cast<float>(i % 4) * 2.0f - 2.0f};
    walker->radius = 5.0f + static_cast<float>(i % 5) * 1.6f;
    // Neighbours in the list walk opposite ways at slightly different speeds.
    walker->speed = (i % 2 ? 0.5f : -0.45f);
    walker->angle = static_cast<float>(i) * 0.7f;
    Transform* root = &person->transform();
    auto* body = AddPart("Body", root, p.capsule, p.plain, {0, 0.95f, 0}, {1, 0.8f, 1}, shirts[i % 5]);
    // Hangs from the body so that it bobs and leans along. The body's 0.8 height scale shrinks it
    // too: 0.52 becomes about 0.42, which matches its width.
    AddPart("Head", &body->transform(), p.sphere, skin, {0, 0.62f, 0}, {0.42f, 0.52f, 0.42f}, Color::white());
    auto* legL = AddPart("LegL", root, p.box, legs, {-0.1f, 0.45f, 0}, {0.14f, 0.5f, 0.14f}, Color::white());
    auto* legR = AddPart("LegR", root, p.box, legs, {0.1f, 0.45f, 0}, {0.14f, 0.5f, 0.14f}, Color::white());
    auto* anim = person->AddComponent<Animator>();
    // The names must match those the clips list, and the parts must already be placed, since
    // AddBone takes the present pose as rest. Run also writes head, arm and tail bones; this rig
    // does not register them, so those writes are dropped.
    anim->AddBone("Body", body->transform());
    anim->AddBone("LegL", legL->transform());
    anim->AddBone("LegR", legR->transform());
    anim->AddState(ProceduralClips::Run(3.0f, 30.0f));
  }
}

void BuildDinosaur(const Palette& p) {
  auto skin = Material::Create(Color::white(), TextureGenerator::Skin(SkinPattern::Spots, Color::FromBytes(110, 200, 90),
                                                                      Color::FromBytes(70, 150, 60), 3));
  auto belly = Material::Create(Color::FromBytes(240, 230, 170));
  auto eyes = Material::Create(Color::FromBytes(30, 30, 30));
  GameObject* dino = GameObject::Create("Dinosaur");
  auto* walker = dino->AddComponent<CircleWalker>();
  walker->centre = {0, 0, -3};
  walker->radius = 3.5f;
  walker->speed = 0.6f;
  Transform* root = &dino->transform();
  // Scales everything below it, so the body joint at 1.5 ends up 2.4 above the ground.
  root->SetLocalScale({1.6f, 1.6f, 1.6f});
  // Joints are empty objects with the meshes hung below them at an offset. A rotation then turns
  // about the joint and not the middle of the mesh, and a mesh's scale does not stretch the joints
  // further down.
  GameObject* bodyPivot = GameObject::Create("Body", root);
  bodyPivot->transform().SetLocalPosition({0, 1.5f, 0});
  Transform* body = &bodyPivot->transform();
  AddPart("Torso", body, p.rounded, skin, {0, 0, 0}, {1.2f, 1.1f, 1.8f}, Color::white());
  AddPart("Belly", body, p.rounded, belly, {0, -0.15f, 0.25f}, {0.9f, 0.8f, 1.2f}, Color::white());
  GameObject* headPivot = GameObject::Create("Head", body);
  headPivot->transform().SetLocalPosition({0, 0.6f, 0.9f});
  AddPart("Skull", &headPivot->transform(), p.rounded, skin, {0, 0.25f, 0.45f}, {0.9f, 0.6f, 1.1f}, Color::white());
  AddPart("EyeL", &headPivot->transform(), p.sphere, eyes, {-0.32f, 0.45f, 0.6f}, {0.15f, 0.15f, 0.15f}, Color::white());
  AddPart("EyeR", &headPivot->transform(), p.sphere, eyes, {0.32f, 0.45f, 0.6f}, {0.15f, 0.15f, 0.15f}, Color::white());
  // Sits under the head, so it follows the lunge of a bite while opening by itself.
  GameObject* jawPivot = GameObject::Create("Jaw", &headPivot->transform());
  jawPivot->transform().SetLocalPosition({0, -0.05f, 0.1f});
  AddPart("JawBone", &jawPivot->transform(), p.rounded, belly, {0, 0, 0.45f}, {0.8f, 0.25f, 0.9f}, Color::white());
  GameObject* tailPivot = GameObject::Create("Tail", body);
  tailPivot->transform().SetLocalPosition({0, 0.05f, -0.85f});
  AddPart("TailBone", &tailPivot->transform(), p.rounded, skin, {0, -0.1f, -0.7f}, {0.55f, 0.5f, 1.5f}, Color::white());
  // Legs hang from the root, not the body, so the body's bob and roll do not lift the feet. The
  // thigh is 1.2 long and centred 0.6 below a hip at 1.2, so it just reaches the ground.
  auto leg = [&](const char* name, float x) {
    GameObject* pivot = GameObject::Create(name, root);
    pivot->transform().SetLocalPosition({x, 1.2f, -0.1f});
    AddPart("Thigh", &pivot->transform(), p.rounded, skin, {0, -0.6f, 0}, {0.45f, 1.2f, 0.55f}, Color::white());
    return &pivot->transform();
  };
  // Arms hang from the body and move with it.
  auto arm = [&](const char* name, float x) {
    GameObject* pivot = GameObject::Create(name, body);
    pivot->transform().SetLocalPosition({x, 0.1f, 0.75f});
    AddPart("Arm", &pivot->transform(), p.rounded, skin, {0, -0.2f, 0.1f}, {0.2f, 0.45f, 0.2f}, Color::white());
    return &pivot->transform();
  };
  auto* anim = dino->AddComponent<Animator>();
  anim->AddBone("Body", *body);
  anim->AddBone("Head", headPivot->transform());
  anim->AddBone("Jaw", jawPivot->transform());
  anim->AddBone("Tail", tailPivot->transform());
  anim->AddBone("LegL", *leg("LegL", -0.4f));
  anim->AddBone("LegR", *leg("LegR", 0.4f));
  anim->AddBone("ArmL", *arm("ArmL", -0.45f));
  anim->AddBone("ArmR", *arm("ArmR", 0.45f));
  anim->AddState(ProceduralClips::Run(2.0f, 28.0f));
  // On a layer of its own, over the run. Bite writes the jaw and head even while it holds its end,
  // so those two bones come from this layer and the others from Run.
  anim->AddState(ProceduralClips::Bite(), 1);

  GameObject* ring = GameObject::Create("Ring", root);
  ring->transform().SetLocalPosition({0, 0.05f, 0});
  // Lays the sprite flat on the ground. Its height of 0.05 becomes 0.08 under the root's scale,
  // just above the road surface.
  ring->transform().SetLocalEulerAngles({90, 0, 0});
  auto* sprite = ring->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(TextureGenerator::Ring(128, 0.22f));
  sprite->color = Color::FromBytes(80, 220, 255, 230);
  sprite->size = {3.2f, 3.2f};

  GameObject* label = GameObject::Create("Level", root);
  label->transform().SetLocalPosition({0, 3.6f, 0});
  // The label moves with the dinosaur as its child, but must not turn with it.
  label->AddComponent<FaceCamera>();
  auto* text = label->AddComponent<TextMesh>();
  text->SetText("Lv.7");
  text->fontSize = 6.0f;
  text->enableVertexGradient = true;
  text->colorGradient = {Color::FromBytes(255, 250, 140), Color::FromBytes(255, 250, 140), Color::FromBytes(255, 150, 40),
                         Color::FromBytes(255, 150, 40)};
  text->outlineWidth = 0.18f;
  text->outlineColor = Color::FromBytes(60, 30, 10);
  (void)walker;
}

void BuildEffects() {
  GameObject* fx = GameObject::Create("Burst");
  fx->transform().SetPosition({6, 1.5f, 4});
  auto* burst = fx->AddComponent<ParticleBurst>();
  burst->count = 40;
  burst->speed = 7;
  // Shorter than the repeater's 1.5 s period, so one burst has died out before the next begins.
  burst->lifetime = 1.2f;
  burst->size = 0.5f;
  burst->color = Color::FromBytes(255, 210, 60);
  fx->AddComponent<BurstRepeater>();
}

// With both anchors at one point, size is the box's size. With anchors apart it is added to the
// stretch between them: a width of -60 across a 1080 wide parent gives 1020.
RectTransform* UiBox(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  // The object was created with a RectTransform as its transform, so the cast succeeds.
  auto* rt = dynamic_cast<RectTransform*>(&go->transform());
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetAnchoredPosition(pos);
  rt->SetSizeDelta(size);
  return rt;
}

// Adds the text to the box it is given, so a box that already has an image needs a child box for
// its label.
Text* Label(RectTransform* rt, const std::string& s, int size, TextAnchor align, const Color& c, float outline = 0) {
  auto* t = rt->gameObject().AddComponent<Text>();
  t->SetText(s);
  t->fontSize = size;
  t->alignment = align;
  t->fontStyle = FontStyle::Bold;
  t->SetColor(c);
  t->outlineWidth = outline;
  t->outlineColor = Color::FromBytes(30, 30, 50, 220);
  return t;
}

void BuildInterface() {
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  // On a screen of this size one interface unit is one pixel; on others the 0.5 below weighs width
  // and height equally.
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  canvasGo->AddComponent<Canvas>();
  Transform* root = &canvasGo->transform();
  // One white shape serves the bars, rows and button, each colouring it through its own image.
  auto rounded = Sprite::Create(TextureGenerator::RoundedRect(128, 128, 36));

  RectTransform* top = UiBox("TopBar", root, {0, 1}, {1, 1}, {0, -110}, {-60, 160});
  auto* bar = top->gameObject().AddComponent<Image>();
  bar->sprite = rounded;
  bar->SetColor(Color::FromBytes(20, 30, 60, 150));
  // Timer and score both stretch over the whole bar; their opposite alignment keeps them apart.
  Label(UiBox("Timer", top, {0, 0}, {1, 1}, {40, 0}, {-80, 0}), "0:42", 96, TextAnchor::MiddleLeft, Color::white(), 4);
  Label(UiBox("Score", top, {0, 0}, {1, 1}, {-40, 0}, {-80, 0}), "1,250", 80, TextAnchor::MiddleRight,
        Color::FromBytes(255, 220, 80), 4);

  RectTransform* gauge = UiBox("Gauge", root, {0.5f, 1}, {0.5f, 1}, {0, -240}, {700, 36});
  auto* back = gauge->gameObject().AddComponent<Image>();
  back->sprite = rounded;
  back->SetColor(Color::FromBytes(0, 0, 0, 120));
  // Stretched over the gauge but 8 units smaller each way, which leaves a dark border of 4 all
  // round.
  auto* fill = UiBox("Fill", gauge, {0, 0}, {1, 1}, {0, 0}, {-8, -8})->gameObject().AddComponent<Image>();
  fill->sprite = rounded;
  // The fill amount cuts the picture off instead of squeezing it, so the rounded end keeps its
  // shape.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->SetFillAmount(0.65f);
  fill->SetColor(Color::FromBytes(120, 230, 90));

  RectTransform* panel = UiBox("Ranking", root, {1, 1}, {1, 1}, {-215, -480}, {390, 380});
  panel->gameObject().AddComponent<Image>()->SetColor(Color::FromBytes(255, 255, 255, 60));
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.95f;
  auto* layout = panel->gameObject().AddComponent<VerticalLayoutGroup>();
  layout->padding = {16, 16, 16, 16};
  // Five rows of 62, four gaps of 8 and 32 of padding come to 374, which fits the panel's 380.
  // More rows need a taller panel.
  layout->spacing = 8;
  const char* names[] = {"RexKing", "Chompy", "You", "DinoDan", "Toothy"};
  const int scores[] = {1820, 1460, 1250, 990, 640};
  // Names and scores are matched by index, so both arrays and this count must change together.
  for (int i = 0; i < 5; ++i) {
    // The position is left at zero because the panel's layout group places its rows.
    RectTransform* row = UiBox("Row", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 62});
    auto* bg = row->gameObject().AddComponent<Image>();
    bg->sprite = rounded;
    // Index 2 is the player's own row and gets the bright colour; it has to move if the names are
    // reordered.
    bg->SetColor(i == 2 ? Color::FromBytes(255, 180, 60, 230) : Color::FromBytes(30, 40, 80, 200));
    Label(UiBox("Name", row, {0, 0}, {1, 1}, {18, 0}, {-36, 0}), std::to_string(i + 1) + ". " + names[i], 28,
          TextAnchor::MiddleLeft, Color::white());
    Label(UiBox("Points", row, {0, 0}, {1, 1}, {-18, 0}, {-36, 0}), std::to_string(scores[i]), 28,
          TextAnchor::MiddleRight, Color::FromBytes(255, 240, 200));
  }

  RectTransform* ringBox = UiBox("LevelRing", root, {0, 1}, {0, 1}, {150, -420}, {180, 180});
  auto* ring = ringBox->gameObject().AddComponent<Image>();
  ring->sprite = Sprite::Create(TextureGenerator::Ring(128, 0.3f));
  ring->type = ImageType::Filled;
  ring->SetFillAmount(0.7f);
  ring->SetColor(Color::FromBytes(255, 120, 90));
  // A child that fills the ring's box, so the number stays centred in it.
  Label(UiBox("Lv", ringBox, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "7", 72, TextAnchor::MiddleCenter, Color::white(), 3);

  RectTransform* play = UiBox("PlayButton", root, {0.5f, 0}, {0.5f, 0}, {0, 220}, {560, 170});
  auto* face = play->gameObject().AddComponent<Image>();
  face->sprite = rounded;
  face->SetColor(Color::FromBytes(255, 120, 60));
  play->gameObject().AddComponent<Button>();
  // The small upward shift of 6 moves the word off the exact centre of the button.
  Label(UiBox("Label", play, {0, 0}, {1, 1}, {0, 6}, {0, 0}), "PLAY", 86, TextAnchor::MiddleCenter, Color::white(), 4);
}

}  // namespace

void RegisterShowcaseScene() {
  SceneManager::RegisterScene("showcase", [](Scene&) {
    // Lives only while the scene is built; the parts made from it keep what they use.
    Palette palette;
    BuildEnvironment();
    BuildCity(palette);
    BuildPeople(palette);
    BuildDinosaur(palette);
    BuildEffects();
    BuildInterface();
  });
}

}  // namespace engine
