#pragma once

namespace engine {
class Transform;
}
class Meat;

/// Builds a meat piece: a big drumstick that bobs, with a solid collider on
/// the layer "Human" and a HumanGroup marked as meat, so mouths and feet
/// take it as food.
class MeatTemplate {
 public:
  /// One piece under parent, active; it takes its point when it starts.
  static Meat* Build(engine::Transform& parent);
};
