#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class TextMesh;
}
class Effector;

/// A floating score over the player: "+N" where a crowd is eaten, "Kill +N"
/// for a dinosaur, "Level Up!" at a level-up. It rises and fades, then goes
/// back to the Effector's pool.
class PopNumber : public engine::Behaviour {
 public:
  /// Pure white, for small meals.
  static constexpr engine::Color white = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
  /// Yellow warmed a fifth of the way toward red, for big meals.
  static constexpr engine::Color yellow = engine::Color(1.0f, 0.7373f, 0.0125f, 1.0f);

  /// Holds the number.
  engine::Ref<engine::TextMesh> textMesh;
  /// The pool it returns to.
  engine::Ref<Effector> owner;

  /// Height of one line of numbers at unit scale, in metres: stacked numbers sit this far apart.
  static constexpr float LineHeight = 2.0f;
  /// How much bigger a number shows for its amount: 1 for one person, up to 2 for a big crowd.
  static float AmountScale(int number);

  /// Shows a number at a world position; the case picks text, colour, size
  /// and time. Showing one that is still in flight starts it again.
  void Show(int number, const engine::Vector3& position, bool isKillDino = false, bool isLevelup = false);

 private:
  static engine::Sequence Float(engine::Ref<PopNumber> self, engine::Vector3 start, engine::Vector3 end,
                                float duration, engine::Vector3 size);
  engine::SequenceHandle float_;
};
