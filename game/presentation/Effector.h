#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector3.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace engine {
class GameObject;
class ParticleBurst;
class Image;
class Text;
}  // namespace engine
class Dinosaur;
class PopNumber;

/// Places the match's visual effects: bursts where crowds are eaten, a big
/// burst and a slash where a dinosaur dies, explosions for buildings, cars
/// and meteors, the level-up burst, and the floating score numbers over the
/// player. It also keeps the player's score display up to date.
class Effector : public AutoCreateSingletonComponent<Effector> {
 public:
  /// Makes an effect object as a child of parent (null: the scene root), at
  /// its local origin with the template's own rotation and scale.
  using EffectTemplate = std::function<engine::GameObject*(engine::Transform* parent)>;
  /// Makes a pop-up number as a child of parent.
  using NumberTemplate = std::function<PopNumber*(engine::Transform& parent)>;

  // Templates, set when the scene is built.
  /// Broken buildings and thrown cars.
  EffectTemplate waterExplosion;
  EffectTemplate meteorExplosion;
  /// A crowd eaten.
  EffectTemplate eatEffect;
  EffectTemplate dinoKillEffect;
  EffectTemplate dinoKillSlash;
  EffectTemplate carExplosion;
  EffectTemplate smallBuildingBreak;
  EffectTemplate levelUpEffect;
  NumberTemplate numberTemplate;
  /// The player's score display.
  engine::Ref<engine::Text> killCountText;

  /// How many pop-up numbers there are.
  static constexpr int NumberPoolSize = 15;
  /// Free pop-up numbers, the one free longest first.
  std::vector<engine::Ref<PopNumber>> inactiveNumbers;
  /// Idle copies of one kind of effect, kept after their first use so that
  /// a later effect of that kind makes no object (and allocates nothing).
  using EffectPool = std::vector<engine::Ref<engine::GameObject>>;
  /// Free eat bursts; grows on demand.
  EffectPool inactiveKillEffects;
  /// Eat bursts made with the scene and never shown yet: the first ones of a
  /// match come from here rather than being built in play.
  EffectPool unusedKillEffects;

  /// A crowd eaten at position by a dinosaur of level (on screen only).
  void KillEffect(const engine::Vector3& position, int level);
  /// A dinosaur of level killed at position (on screen only).
  void KillDinoEffect(const engine::Vector3& position, int level);
  void BreakBuildingEffect(const engine::Vector3& position);
  void BreakCarEffect(const engine::Vector3& position);
  void SmallBreakBuildingEffect(const engine::Vector3& position);
  /// A meteor's impact, shown wherever it is.
  void MeteorEffect(const engine::Vector3& position);
  /// A dinosaur reached level; the player also gets "Level Up!".
  void LevelUp(const Dinosaur& dinosaur, const engine::Vector3& position, int level);
  /// A score: for the player, the display and a pop-up number; nothing for a bot.
  void AddScore(const Dinosaur& dinosaur, int score, const engine::Vector3& position, bool isKillDino);
  /// A number whose animation ended goes back to the pool.
  void ReleaseScoreText(PopNumber& number);
  /// Whites the screen out at strength (0..1) and fades it back in a moment: an impact.
  void Flash(float strength);
  /// How bright the flash is now (0 when none shows).
  float FlashStrength() const;
  /// Seconds a flash takes to fade.
  static constexpr float FlashSeconds = 0.3f;
  /// Numbers popped within this many seconds of each other stack upward instead of overlapping.
  static constexpr float StackSeconds = 0.5f;
  /// The most numbers stacked over one another.
  static constexpr int StackLimit = 3;

  /// The manager when the scene has one, without creating an empty one.
  static Effector* Find();

  void Awake() override;

 private:
  void OneShot(const EffectTemplate& make, EffectPool& pool, EffectPool& unused, const engine::Vector3& position,
               float height, bool onlyOnScreen);
  // An idle effect from pool, woken; otherwise a new one from make (null when
  // there is no template). fresh tells which.
  engine::GameObject* Take(const EffectTemplate& make, EffectPool& pool, EffectPool& unused, engine::Transform* parent,
                           bool& fresh);
  // Sends effect back to pool after seconds of game time.
  void ParkAfter(engine::GameObject& effect, EffectPool& pool, float seconds);
  static engine::Sequence Park(engine::Ref<Effector> self, engine::Ref<engine::GameObject> effect, EffectPool* pool,
                               float seconds);
  // One kind of effect: its template, the parked ones, and the ones made
  // with the scene that were never shown.
  struct Kind {
    const EffectTemplate* make;
    EffectPool* parked;
    EffectPool* unused;
    engine::Transform* parent;
    int prebuilt;
  };
  void Prebuild(const Kind& kind);
  PopNumber* TakeNumber(const Dinosaur& dinosaur);
  static engine::Vector3 NumberScale(const Dinosaur& dinosaur);
  void Fire(engine::GameObject& effect);
  void BuildFlash();
  static engine::Sequence FadeFlash(engine::Ref<engine::Image> flash, float strength);
  /// The height at which the next number over the player pops: one step up per recent one.
  float NextStackLift(float lineHeight);
  engine::Ref<engine::Image> flash_;
  engine::SequenceHandle flashFade_;
  // The one "Level Up!" over the player: a second level while it shows renews it.
  engine::Ref<PopNumber> levelUpCallout_;
  float lastNumberTime_ = -1000.0f;
  int stack_ = 0;
  // Kept between effects so that firing one allocates no list.
  std::vector<engine::ParticleBurst*> bursts_;
  EffectPool waterPool_, meteorPool_, carPool_, smallBreakPool_, levelUpPool_, dinoKillPool_, slashPool_;
  EffectPool unusedWater_, unusedMeteor_, unusedCar_, unusedSmallBreak_, unusedLevelUp_, unusedDinoKill_,
      unusedSlash_;
};
