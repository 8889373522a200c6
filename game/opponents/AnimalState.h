#pragma once

#include <string>

/// A named animation state of a creature: the animator flag that is on while
/// the state runs (empty: the state touches no flag).
struct AnimalState {
  std::string stateName = "New State";
  std::string animationBool;
};

/// A standing state; its timings are template data.
struct IdleState : AnimalState {
  float minStateTime = 20.0f;
  float maxStateTime = 40.0f;
  int stateWeight = 20;
};

/// A gait; running picks the fastest.
struct MovementState : AnimalState {
  float maxStateTime = 40.0f;
  float moveSpeed = 3.0f;
  float turnSpeed = 120.0f;
};
