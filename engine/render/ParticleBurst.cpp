/*
 * Simulates particles on the CPU and draws each as a camera-facing quad. Emit appends to one
 * vector, Update ages, moves and erases its entries, and CollectDraws works out size and opacity
 * from age over life. When an Update erases the last particle, the stop action runs. All bursts
 * share one quad mesh and one dot texture.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextureGenerator.h"

namespace engine {
namespace {
const std::shared_ptr<Mesh>& UnitQuad() {
  static const std::shared_ptr<Mesh> quad = Mesh::Quad(1, 1);
  return quad;
}
const std::shared_ptr<Texture>& SoftDot() {
  static const std::shared_ptr<Texture> dot = TextureGenerator::Circle(32, 0.6f);
  return dot;
}
constexpr float kGravity = 9.81f;
}  // namespace

ParticleBurst::ParticleBurst() {
  castShadows = false;
  receiveShadows = false;
  material_.transparent = true;
  material_.unlit = true;
  material_.mainTexture = SoftDot();
}

void ParticleBurst::Start() {
  if (playOnAwake) Play();
}

void ParticleBurst::Play() { Emit(count); }

void ParticleBurst::Emit(int n) {
  // Each burst draws from its own stream so effects never shift the game's
  // random numbers.
  if (!seeded_) {
    // Seeds once, so a second burst continues the stream instead of repeating the first.
    random_.Seed(GetInstanceID() * 0x9E3779B97F4A7C15ULL);
    seeded_ = true;
  }
  played_ = true;
  Vector3 origin = transform().position();
  const float k = scaleWithTransform ? std::fabs(transform().lossyScale().x) : 1.0f;
  // One growth at most: a burst that is played again keeps this capacity.
  particles_.reserve(particles_.size() + static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) {
    Vector3 dir = random_.OnUnitSphere();
    // Folds the direction upwards, then narrows it. With spread 0.5, (0.6, 0.8, 0) becomes (0.3,
    // 1.3, 0), about (0.22, 0.97, 0) once normalized; spread 0 leaves only the y part.
    if (spread < 2.0f) {
      dir.y = std::fabs(dir.y);
      Vector3 flat{dir.x * spread, 0, dir.z * spread};
      dir = (Vector3{0, dir.y + (1.0f - std::min(spread, 1.0f)), 0} + flat).normalized();
      if (dir.sqrMagnitude() < 0.5f) dir = Vector3::up();
    }
    float v = k * speed * random_.Range(0.7f, 1.3f);
    // The 0.01 floor keeps life above zero, since CollectDraws divides by it.
    particles_.push_back({origin, dir * v, 0.0f, std::max(0.01f, lifetime * random_.Range(0.8f, 1.2f)),
                          k * size * random_.Range(0.8f, 1.2f)});
  }
}

void ParticleBurst::Clear() { particles_.clear(); }

void ParticleBurst::Update() {
  // An already empty burst leaves here, so Clear() does not set off the stop action.
  if (particles_.empty()) return;
  float dt = Time::deltaTime();
  Vector3 g{0, -kGravity * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    // Uses the velocity just updated, so gravity acts within the same step.
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (particles_.empty() && played_) {
    if (stopAction == BurstStopAction::Disable) gameObject().SetActive(false);
    else if (stopAction == BurstStopAction::Destroy) Object::Destroy(&gameObject());
  }
}

Bounds ParticleBurst::bounds() const {
  // Starting from the object's position keeps that point in the box even after the particles have
  // moved away.
  Bounds out(transform().position(), Vector3::zero());
  for (const Particle& p : particles_) {
    out.Encapsulate(p.position + Vector3::one() * p.size);
    out.Encapsulate(p.position - Vector3::one() * p.size);
  }
  return out;
}

void ParticleBurst::CollectDraws(DrawList& list, const Camera& camera) {
  // Billboards face the camera; every particle of a burst shares one sort
  // distance so the batch stays together.
  Quaternion facing = camera.transform().rotation();
  DrawItem item;
  item.mesh = UnitQuad().get();
  item.material = &material_;
  item.castShadows = false;
  item.receiveShadows = false;
  item.sortingOrder = sortingOrder;
  item.sortDistance = (transform().position() - camera.transform().position()).sqrMagnitude() + 1e-3f;
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    float s = p.size * (1.0f - 0.5f * t);
    item.model = Matrix4x4::TRS(p.position, facing, Vector3{s, s, s});
    // Alpha falls slowly at first: at t = 0.5 it is still 75 %, as is the size.
    item.tint = color.WithAlpha(color.a * (1.0f - t * t));
    list.Add(item);
  }
}

}  // namespace engine
