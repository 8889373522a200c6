#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class MeshRenderer;
class Rigidbody;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class WanderScript;
class HumanGroup;
class Enemy;
class DinosaurFoot;

/// One dinosaur of the match, the player's or a bot: its score and level,
/// its movement step, who may kill it, its death and knock-back, its label
/// and ring colour.
class Dinosaur : public engine::Behaviour {
 public:
  // Set when the template is built.
  engine::Ref<engine::MeshRenderer> skin;
  engine::Ref<engine::SpriteRenderer> circle;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<WanderScript> wander;
  engine::Ref<engine::TextMesh> dinosaurLevel;
  engine::Ref<engine::Transform> crownPosition;
  /// The head and back pieces an ornament skin shows, by object name; hidden at first.
  std::vector<engine::Ref<engine::GameObject>> ornaments;

  // Run-time state.
  int Level = 1;
  int eatCount = 0;
  int levelUpEatNum = 40;
  int prevLevelUpEatNum = 0;
  int increase = 60;
  std::optional<int> increaseIncrement;
  float lastLevelUpTime = 0.0f;
  bool isRunning = false;
  bool IsPlayer = false;
  /// Minions the player has eaten this match (for the run report).
  int eatenMinions = 0;
  /// The bot brain (none on the player's dinosaur).
  engine::Ref<Enemy> enemy;
  /// The foot, registered by the foot itself.
  engine::Ref<DinosaurFoot> Foot;
  engine::Color color = engine::Color::white();
  engine::Quaternion levelRot = engine::Quaternion::Euler(45, 0, 0);
  std::optional<engine::Vector3> enemyImpactVelocity;
  /// Raised at each level-up.
  engine::Event<> OnLevelUp;

  bool IsDead() const { return isDead; }
  /// True while some camera draws the body.
  bool IsVisible() const;
  int PlayerScore() const { return eatCount; }
  const std::string& PlayerName() const { return playerName; }
  void SetPlayerName(const std::string& name);

  /// One frame's step along input; false when no step was taken.
  bool Move(const engine::Vector3& input, bool isPlayer = false);
  void Stop();
  void Eat(int count);
  void KnockDown(int count);
  /// Adds what the player ate to the match statistics.
  void CheckStat(const HumanGroup& h);
  void AddScore(int count);
  bool CanLevelUp() const { return eatCount >= levelUpEatNum; }
  void LevelUp();
  /// Before play: grows straight to a starting level, as if it had eaten
  /// its way there (a later stage's rivals start bigger).
  void StartAtLevel(int level);
  /// True when attacker may kill this dinosaur.
  bool CanKill(const Dinosaur& attacker) const;
  void Death(const std::string& deadReason);
  /// Starts a knock-back of v per physics step.
  void ImpactMove(const engine::Vector3& v);
  void SetLevelTextColor(const engine::Color& top, const engine::Color& bottom);
  void SetCrown(engine::Transform& crown);
  void SetColor();
  /// Dresses the whole body (every piece that wore the body's material) and recolours the ring.
  void SetMaterial(std::shared_ptr<engine::Material> material);
  /// Shows the ornament piece of that name in the material and hides the
  /// others; an unknown or empty name hides them all.
  void SetOrnament(const std::string& name, std::shared_ptr<engine::Material> material);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void WriteLabel();
  void EndKnockBack();
  static engine::Sequence LevelUpAgain(engine::Ref<Dinosaur> self);
  static engine::Sequence DeathSequence(engine::Ref<Dinosaur> self);

  bool isDead = false;
  std::string playerName;
  // The label's text, kept so that writing it again reuses the buffer.
  std::string label_;
};
