#pragma once

#include <memory>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "engine/render/DrawableRenderer.h"
#include "engine/render/Material.h"

namespace engine {

/// What a burst does to its object once its last particle has faded.
enum class BurstStopAction { None, Disable, Destroy };

/// A one-shot spray of particles (blood, dust, coins, sparks): count
/// particles leave the object's position at once and fall, shrink and fade
/// over their lifetime. Simulated in Update, so counts are right headless.
class ParticleBurst : public DrawableRenderer {
 public:
  ParticleBurst();

  /// Particles per Play.
  int count = 20;
  /// Start speed in metres per second (each particle varies by +-30 %).
  float speed = 5.0f;
  /// Seconds a particle lives (each varies by +-20 %).
  float lifetime = 1.0f;
  /// Start colour; particles fade to transparent.
  Color color = Color::white();
  /// Start size in metres; particles shrink to half.
  float size = 0.3f;
  /// Multiplies the world's gravity (9.81 m/s^2 down).
  float gravityModifier = 1.0f;
  /// 0 shoots straight up, 1 all around the upper half, 2 the whole sphere.
  float spread = 1.0f;
  /// Plays as soon as the object wakes.
  bool playOnAwake = true;
  /// Speeds and sizes grow with the object's scale, so one effect serves
  /// a small bite and a giant's.
  bool scaleWithTransform = false;
  BurstStopAction stopAction = BurstStopAction::None;

  /// Emits a burst of count particles.
  void Play();
  /// Emits n particles now.
  void Emit(int n);
  /// Removes every particle.
  void Clear();
  /// Makes room for n particles now, so that a later burst of up to n allocates nothing.
  void Reserve(int n) { particles_.reserve(static_cast<size_t>(n > 0 ? n : 0)); }
  /// Particles alive now.
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// True while any particle lives.
  bool isPlaying() const { return !particles_.empty(); }

  void Start() override;
  void Update() override;
  Bounds bounds() const override;
  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
    float life;
    float size;
  };
  std::vector<Particle> particles_;
  RandomGenerator random_;
  bool seeded_ = false;
  bool played_ = false;
  Material material_;
};

}  // namespace engine
