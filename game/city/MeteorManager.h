#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/match/AutoCreateSingletonComponent.h"

namespace engine {
class Collider;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine
class OB;

/// The meteor shower of the last half of a match (never on the first
/// stage): one meteor every few seconds somewhere around the player (three
/// to five on the second stage; the stage table sets how often and how big
/// later on). Each blinks a warning circle on the ground, falls for two
/// seconds, and then either bounces off a dinosaur of level 10 or more, or
/// blasts: dinosaurs die, crowds scatter, loose pieces fly, and a round rock
/// is left in the street.
class MeteorManager : public AutoCreateSingletonComponent<MeteorManager> {
 public:
  /// Builds the falling meteor under a parent.
  std::function<engine::GameObject*(engine::Transform& parent)> meteorPrefab;
  /// Builds the warning circle; its colour is the blink colour.
  std::function<engine::SpriteRenderer*()> warningPrefab;
  /// Builds the rock a blast leaves behind, under a parent (null: the top of the scene).
  std::function<OB*(engine::Transform* parent)> sphereOBPrefab;
  /// Layers, looked up on creation.
  int humanLayer = 0;
  int dinoLayer = 0;
  int dinoMouthLayer = 0;
  int dinoDetectorLayer = 0;
  int obLayer = 0;
  /// Corners of the area meteors may strike.
  engine::Vector3 min{-155, 0, -155};
  engine::Vector3 max{155, 0, 155};
  /// True while meteors fall.
  bool isSpawnStarted = false;
  /// Earliest game time of the next meteor.
  float nextSpawnTime = 0.0f;
  /// Meteors that reached the ground this match.
  int struckCount = 0;
  /// The warning circles on the ground now, for anyone watching the street.
  std::vector<engine::Ref<engine::SpriteRenderer>> warnings;
  /// How far a live warning has run from its first blink (0) to its impact
  /// (1); 0 for one that is not live.
  float WarningProgress(const engine::SpriteRenderer& warning) const;
  /// The meteor falling onto a live warning, or null before its fall.
  engine::GameObject* FallingMeteor(const engine::SpriteRenderer& warning) const;

  /// Blast radius of a meteor of scale 1.
  static constexpr float BlastRadius = 8.5f;
  /// Seconds of warning before the fall, and of the fall itself.
  static constexpr float WarningSeconds = 1.2f;
  static constexpr float FallSeconds = 2.0f;
  /// The highest a falling meteor starts on the screen (viewport height):
  /// below the clock and the score along the top.
  static constexpr float HighestInView = 0.78f;
  /// Where a meteor aimed at to starts its fall: up and behind, brought
  /// nearer where the full height would start it under the top display.
  static engine::Vector3 FallStart(const engine::Vector3& to);
  /// The smallest dinosaur level a meteor bounces off.
  static constexpr int BounceLevel = 10;

  /// From now on meteors fall (the clock calls it with 30 seconds left).
  void StartMeteor();
  /// No new meteors; those in flight land (the clock calls it with 5 seconds left).
  void StopMeteor();
  /// Starts one meteor at toPos.
  void GenerateMeteor(const engine::Vector3& toPos, float scale);
  /// One meteor's life: warning, fall, impact.
  engine::Sequence MoveMeteor(engine::Vector3 to, float scale);
  /// Three blinks of the warning circle, 1.2 seconds.
  engine::Sequence BlinkCircle(engine::Ref<engine::SpriteRenderer> warning, engine::Color color);
  /// Jolts the camera rig shakeCount times by up to intensity, oneDuration each.
  engine::Sequence ShakeCamera(float intensity = 0.25f, int shakeCount = 15, float oneDuration = 0.1f);
  /// False for the landmarks too big to be thrown.
  static bool IsBreakableBuilding(std::string_view name);
  /// Throws a piece hit by a blast, or removes it when it has no body.
  void ImpactMove(engine::GameObject& hit);

  /// How many meteors, warnings and rocks are made with the scene: more
  /// than a shower of 30 seconds, one every three to five, ever needs.
  static constexpr int PrebuiltStrikes = 12;
  /// What the stage being played needs: PrebuiltStrikes, or more where its
  /// meteors come faster.
  static int StrikesToPrebuild();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static engine::Sequence Fly(engine::Ref<MeteorManager> self, engine::Vector3 to, float scale);
  static engine::Sequence Blink(engine::Ref<engine::SpriteRenderer> warning, engine::Color color);
  /// The disk inside a warning, growing from its centre to its rim as the impact nears.
  static engine::Sequence FillDisk(engine::Ref<engine::SpriteRenderer> fill, float seconds);
  /// The warning's rim and its filling disk, made on a warning's first use.
  static engine::SpriteRenderer& Part(engine::SpriteRenderer& warning, const char* name, bool ring);
  static engine::Sequence Shake(float intensity, int shakeCount, float oneDuration);
  static engine::Sequence BounceAway(engine::Ref<MeteorManager> self, engine::Ref<engine::GameObject> meteor);
  bool BouncesOff(const std::vector<engine::Ref<engine::Collider>>& hits) const;
  void Blast(const std::vector<engine::Ref<engine::Collider>>& hits, const engine::Vector3& to, float scale);
  engine::Vector3 NextTarget() const;
  // The pieces of a strike: a parked one when there is one, else a new one.
  engine::GameObject* TakeMeteor();
  engine::SpriteRenderer* TakeWarning();
  OB* TakeRock();
  // Back to the parked ones, as they were made.
  void Park(engine::GameObject& meteor);
  void Park(engine::SpriteRenderer& warning);
  // Kept between impacts so that a blast allocates no list; an impact reads
  // them without waiting, so meteors in flight together never share them.
  std::vector<engine::Collider*> overlap_;
  std::vector<engine::Ref<engine::Collider>> hits_;
  // Pieces made with the scene, waiting; rocks wait under an inactive holder
  // so that they stay out of the physics until they land.
  std::vector<engine::Ref<engine::GameObject>> idleMeteors_;
  std::vector<engine::Ref<engine::SpriteRenderer>> idleWarnings_;
  std::vector<engine::Ref<OB>> idleRocks_;
  engine::Ref<engine::GameObject> rockHolder_;
  // When each live warning appeared, in game time.
  struct Live {
    engine::Ref<engine::SpriteRenderer> warning;
    float since;
    engine::Ref<engine::GameObject> meteor;
  };
  std::vector<Live> live_;
  engine::Color warningColor_;
};
