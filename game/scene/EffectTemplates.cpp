/*
 * Supplies the recipes from which the effector and the circle viewer create their visuals. Wiring
 * only stores callables; objects appear when one is called with a parent. An effect is a parent
 * object with one child per spray, so a single effect can mix particles of different speed, colour
 * and weight. The number and the ring are built by plain functions whose addresses are stored in
 * the same way.
 */
#include "game/scene/EffectTemplates.h"

#include <initializer_list>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/Effector.h"
#include "game/presentation/PlayerCircleViewer.h"
#include "game/presentation/PopNumber.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleBurst;

namespace {

// One spray of an effect, in the effect's own units: at scale 1 these are
// metres and metres per second, and the effector scales them up.
struct Spray {
  // The Burst tables below fill these fields by position, so reordering them would silently change
  // the effects: {40, 7.0, 0.55, 0.9, ...} means 40 particles at speed 7, size 0.55, lifetime 0.9.
  int count;
  float speed, size, lifetime, spread, gravity;
  Color color;
};

Effector::EffectTemplate Burst(std::string name, std::initializer_list<Spray> sprays) {
  // The sprays are copied into a vector because an initializer_list's storage ends with the
  // calling statement, while the returned lambda lives on and may run many times.
  std::vector<Spray> parts(sprays);
  return [name, parts](engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    for (const Spray& s : parts) {
      GameObject* child = GameObject::Create(name + "Spray", &go->transform());
      auto* p = child->AddComponent<ParticleBurst>();
      // Creating the object does not start the spray; it has to be played explicitly.
      p->playOnAwake = false;
      p->scaleWithTransform = true;
      p->count = s.count;
      p->speed = s.speed;
      p->size = s.size;
      p->lifetime = s.lifetime;
      p->spread = s.spread;
      p->gravityModifier = s.gravity;
      p->color = s.color;
    }
    return go;
  };
}

const Color kSpray = Color(0.65f, 0.85f, 1.0f);
const Color kDust = Color(0.62f, 0.6f, 0.56f);
const Color kFire = Color::FromBytes(255, 150, 40);
const Color kSmoke = Color(0.25f, 0.24f, 0.24f);
const Color kBlood = Color::FromBytes(235, 60, 70);
const Color kSpark = Color::FromBytes(255, 236, 120);

PopNumber* MakeNumber(engine::Transform& parent) {
  GameObject* go = GameObject::Create("PopNumber", &parent);
  auto* text = go->AddComponent<engine::TextMesh>();
  text->fontSize = 10.0f;  // 1 m an em before the pop's own scale
  auto* pop = go->AddComponent<PopNumber>();
  // The pop gets its text through this field, so both components belong to the same object.
  pop->textMesh = text;
  return pop;
}

GameObject* MakeRing(engine::Transform& parent) {
  // The object must be created with a RectTransform, since the cast below relies on it.
  GameObject* go = GameObject::CreateWith<engine::RectTransform>("PlayerCircle", &parent);
  go->transform().SetLocalEulerAngles({90, 0, 0});  // lying on the ground, facing up
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  static_cast<engine::RectTransform&>(go->transform()).SetSizeDelta({4.6f, 4.6f});
  GameObject* fill = GameObject::CreateWith<engine::RectTransform>("Fill", &go->transform());
  auto& rt = static_cast<engine::RectTransform&>(fill->transform());
  rt.SetAnchors({0, 0}, {1, 1});
  // Anchors at opposite corners with no extra size make the fill exactly as large as the 4.6
  // canvas.
  rt.SetSizeDelta({0, 0});
  auto* image = fill->AddComponent<engine::Image>();
  // One sprite serves every ring; the fill state belongs to each Image.
  static auto ring = engine::Sprite::Create(engine::TextureGenerator::Ring(128, 0.2f));
  image->sprite = ring;
  image->type = engine::ImageType::Filled;
  image->fillMethod = engine::FillMethod::Radial360;
  image->fillOrigin = 2;  // from the far side, clockwise as seen from above
  image->raycastTarget = false;
  return go;
}

}  // namespace

void EffectTemplates::Wire(Effector& e) {
  e.waterExplosion = Burst("WaterExplosion", {{40, 7.0f, 0.55f, 0.9f, 1.2f, 1.0f, kSpray}, {16, 3.0f, 0.9f, 1.0f, 1.0f, 0.2f, kDust}});
  // The smoke's slightly negative gravity makes it drift upward while the fire falls.
  e.meteorExplosion = Burst("MeteorExplosion", {{60, 13.0f, 0.9f, 0.9f, 1.3f, 0.6f, kFire}, {24, 5.0f, 1.6f, 1.0f, 1.0f, -0.1f, kSmoke}});
  e.eatEffect = Burst("EatEffect", {{18, 2.6f, 0.2f, 0.5f, 1.3f, 1.0f, kBlood}, {8, 1.8f, 0.14f, 0.45f, 1.0f, 0.5f, Color::white()}});
  e.dinoKillEffect = Burst("DinoKillEffect", {{30, 2.2f, 0.22f, 0.5f, 2.0f, 0.8f, kBlood}});
  // With zero gravity the slivers keep their direction instead of dropping.
  e.dinoKillSlash = Burst("DinoKillSlash", {{14, 0.26f, 0.035f, 0.4f, 2.0f, 0.0f, Color::white()}});
  e.carExplosion = Burst("CarExplosion", {{30, 8.0f, 0.6f, 0.8f, 1.2f, 1.0f, kFire}, {14, 3.0f, 1.0f, 1.0f, 1.0f, -0.1f, kSmoke}});
  e.smallBuildingBreak = Burst("SmallBuildingBreak", {{14, 4.0f, 0.35f, 0.7f, 1.5f, 1.2f, kDust}});
  e.levelUpEffect = Burst("LevelUpEffect", {{40, 8.0f, 0.35f, 1.0f, 0.4f, 0.3f, kSpark}});
  e.numberTemplate = &MakeNumber;
}

void EffectTemplates::Wire(PlayerCircleViewer& viewer) { viewer.ringTemplate = &MakeRing; }
