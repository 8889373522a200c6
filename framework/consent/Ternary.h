#pragma once

namespace Orvane {

/// A flag that may not be known yet, such as a consent answer.
enum class Ternary : int { False = -1, Undefined = 0, True = 1 };

/// A stored integer read as a Ternary; anything outside the three values is Undefined.
constexpr Ternary ToTernary(int value) {
  return value < 0 ? Ternary::False : value > 0 ? Ternary::True : Ternary::Undefined;
}

}  // namespace Orvane
