#pragma once

namespace engine {

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, spread over one physics step
  Acceleration,    // metres per second squared, ignoring mass, over one step
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, ignoring mass
};

}  // namespace engine
