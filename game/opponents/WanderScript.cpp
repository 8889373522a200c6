/*
 * Drives a creature's animation flags, its body and its temper values, but does not decide when to
 * act. Run records the chosen gait in currentState and raises its flag; Idle, Death and Eat use
 * that record to lower the flag again before any other goes up. Awake has to come first, as it
 * finds the animator and saves the values SetPeaceTime restores.
 */
#include "game/opponents/WanderScript.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/Animator.h"
#include "game/city/CityManager.h"

// Entries are handles that can outlive their creature until the next Awake sweeps them out, so
// check each one before use.
std::vector<engine::Ref<WanderScript>>& WanderScript::AllAnimals() {
  static std::vector<engine::Ref<WanderScript>> animals;
  return animals;
}

void WanderScript::Awake() {
  // A creature with neither kind of state is switched off and does not enter the list.
  if (idleStates.empty() && movementStates.empty()) {
    engine::Log::Error(gameObject().name() + " has no idle or movement states state.");
    SetEnabled(false);
    return;
  }
  origin = transform().position();
  animator = GetComponent<engine::Animator>();
  originalScent = scent;
  originalDominance = dominance;
  originalAgression = agression;
  // The city has no navigation mesh; bodies move by their rigid body.
  useNavMesh = false;
  // The list outlives scenes; drop the creatures of scenes gone by.
  auto& all = AllAnimals();
  std::erase_if(all, [](const engine::Ref<WanderScript>& w) { return !w; });
  all.emplace_back(this);
}

void WanderScript::SetFlag(const std::string& flag, bool value) {
  if (!flag.empty() && animator) animator->SetBool(flag, value);
}

const std::string* WanderScript::CurrentGaitFlag() const {
  // The negative case must be ruled out before the cast, which would turn it into a huge index.
  if (currentState < 0 || currentState >= static_cast<int>(movementStates.size())) return nullptr;
  return &movementStates[static_cast<size_t>(currentState)].animationBool;
}

void WanderScript::Run() {
  if (movementStates.empty()) return;
  size_t best = 0;
  for (size_t i = 1; i < movementStates.size(); ++i) {
    // The strict comparison keeps the first of several equally fast gaits.
    if (movementStates[i].moveSpeed > movementStates[best].moveSpeed) best = i;
  }
  currentState = static_cast<int>(best);
  SetFlag(movementStates[best].animationBool, true);
}

void WanderScript::Move(const engine::Vector3& step) {
  // A step of almost no length has no direction to face, so the creature keeps its facing.
  if (step.sqrMagnitude() > 1e-12f) {
    engine::Quaternion facing = engine::Quaternion::LookRotation(step, engine::Vector3::up());
    if (rigid) rigid->MoveRotation(facing);
    else transform().SetRotation(facing);
  }
  // Nothing walks off the city.
  if (rigid) rigid->MovePosition(CityManager::KeepOnCity(rigid->position() + step));
  else transform().SetPosition(CityManager::KeepOnCity(transform().position() + step));
}

void WanderScript::Idle() {
  if (const std::string* flag = CurrentGaitFlag()) SetFlag(*flag, false);
}

void WanderScript::Death() {
  if (const std::string* flag = CurrentGaitFlag()) SetFlag(*flag, false);
  if (!deathStates.empty()) SetFlag(deathStates[0].animationBool, true);
}

void WanderScript::Eat() {
  if (const std::string* flag = CurrentGaitFlag()) SetFlag(*flag, false);
  currentState = 0;
  if (!attackingStates.empty()) SetFlag(attackingStates[0].animationBool, true);
}

void WanderScript::SetPeaceTime(bool peace) {
  if (peace) {
    scent = 0.0f;
    agression = 0.0f;
    dominance = 0;
  } else {
    // The saved values date from Awake, so repeated calls lose nothing, but later changes to the
    // three are overwritten here.
    scent = originalScent;
    agression = originalAgression;
    dominance = originalDominance;
  }
}
