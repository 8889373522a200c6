#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Phase.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Something attached to a game object. The engine calls the hooks below;
/// a component overrides those it needs and is visited only in the per-frame
/// phases it overrides. Hooks are public so that the engine can tell at
/// compile time which ones a type overrides.
class Component : public Object {
 public:
  ~Component() override;

  /// The object this component is attached to.
  GameObject& gameObject() const { return *gameObject_; }
  /// The object's transform.
  Transform& transform() const;
  const std::string& name() const override;

  /// True when the component runs: its object is active in the hierarchy and,
  /// for a Behaviour, it is enabled.
  bool isActiveAndEnabled() const;

  /// First component of type T on the same object, or null.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// Starts a timed sequence owned by this component. It runs at once until
  /// its first wait. It stops when stopped, when this component is destroyed
  /// or when its object is deactivated. Starting on an inactive object logs
  /// an error and starts nothing.
  SequenceHandle StartSequence(Sequence sequence);
  /// Stops one sequence started here; an ended or foreign handle is ignored.
  void StopSequence(SequenceHandle handle);
  /// Stops every sequence started on this component.
  void StopAllSequences();
  /// Number of sequences of this component still running.
  int RunningSequenceCount() const { return runningSequences_; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  /// Engine-internal: the object's layer changed (colliders re-register).
  virtual void OnLayerChanged() {}
  /// Engine-internal: whether the component is enabled (a Behaviour overrides).
  virtual bool IsEnabledSelf() const { return true; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class PlayerLoop;
  friend class SequenceScheduler;

  GameObject* gameObject_ = nullptr;
  uint8_t phaseMask_ = 0;  // phases this type may override
  std::array<int32_t, kPhaseCount> phaseSlot_{-1, -1, -1};
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool started_ = false;
  bool startPending_ = false;
  int runningSequences_ = 0;
};

/// A component that can be switched on and off by itself.
class Behaviour : public Component {
 public:
  /// Whether this behaviour is switched on.
  bool enabled() const { return enabled_; }
  /// Switches the behaviour; OnEnable/OnDisable run when it starts or stops running.
  void SetEnabled(bool value);
  bool IsEnabledSelf() const override { return enabled_; }

 private:
  bool enabled_ = true;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
