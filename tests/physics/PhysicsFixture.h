/*
 * Gives physics tests short helpers to build colliders, step time and record contacts. A test
 * makes an object with Box or Ball, may add a Rigidbody with Body and a ContactLog with Log, then
 * advances with Run or RunSeconds and reads the log. The helpers return plain pointers into the
 * new objects, and a log records only what happens after it was added.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

/// Writes down every contact callback its object hears.
class ContactLog : public engine::Component {
 public:
  struct Entry {
    std::string kind;   // "enter", "exit" or "collision"
    std::string other;  // the other object's name
  };
  void OnTriggerEnter(engine::Collider& other) override { entries.push_back({"enter", other.gameObject().name()}); }
  void OnTriggerExit(engine::Collider& other) override { entries.push_back({"exit", other.gameObject().name()}); }
  void OnCollisionEnter(const engine::Collision& c) override {
    // A collision may come without a game object; it is then logged as "?" so that it still
    // counts.
    entries.push_back({"collision", c.gameObject() ? c.gameObject()->name() : "?"});
    collisions.push_back(c);
  }
  int Count(const std::string& kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }
  std::vector<Entry> entries;
  // Filled for collisions only, so its indexes do not match those of entries once a trigger
  // callback has been logged.
  std::vector<engine::Collision> collisions;
};

/// An engine with physics, stepped one 0.02 s physics step per frame.
class PhysicsTest : public EngineTest {
 protected:
  static constexpr double kStep = 0.02;

  void Run(int steps) { Step(steps, kStep); }
  // Adding 0.5 rounds to the nearest step, because the cast alone would drop a step when the
  // quotient lands just under a whole number. 2 s gives 100.5, so 100 steps.
  void RunSeconds(double seconds) { Run(static_cast<int>(seconds / kStep + 0.5)); }

  // Position and layer are set here, before Box or Ball adds the collider, so the collider joins
  // an object that is already in place.
  static engine::GameObject* Object(const std::string& name, const engine::Vector3& position, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(position);
    go->SetLayer(layer);
    return go;
  }
  /// A box collider on a new object.
  static engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position,
                                  const engine::Vector3& size = engine::Vector3::one(), int layer = 0) {
    auto* box = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  /// A sphere collider on a new object.
  static engine::SphereCollider* Ball(const std::string& name, const engine::Vector3& position, float radius = 0.5f,
                                      int layer = 0) {
    auto* ball = Object(name, position, layer)->AddComponent<engine::SphereCollider>();
    ball->SetRadius(radius);
    return ball;
  }
  /// Adds a Rigidbody to a collider's object.
  static engine::Rigidbody* Body(engine::Collider& c, bool kinematic = false, bool gravity = true) {
    auto* rb = c.gameObject().AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
  }
  static ContactLog* Log(engine::Component& c) { return c.gameObject().AddComponent<ContactLog>(); }
};
