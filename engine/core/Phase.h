#pragma once

#include <cstdint>

namespace engine {

/// The per-frame phases a component can take part in. A component sits in a
/// phase's list only if it overrides that hook, so idle components cost nothing.
enum class Phase : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2 };

inline constexpr int kPhaseCount = 3;

inline constexpr uint8_t PhaseBit(Phase p) { return static_cast<uint8_t>(1u << static_cast<uint8_t>(p)); }

inline constexpr uint8_t kAllPhases = 0b111;

}  // namespace engine
