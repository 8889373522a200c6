#pragma once

#include "engine/math/Color.h"

/// The colours every screen of the game shares, so the screens match.
struct UiPalette {
  static constexpr engine::Color Gold = engine::Color::FromBytes(255, 206, 64);
  static constexpr engine::Color Green = engine::Color::FromBytes(64, 196, 96);
  static constexpr engine::Color Orange = engine::Color::FromBytes(255, 140, 50);
  static constexpr engine::Color Blue = engine::Color::FromBytes(70, 130, 230);
  /// Dark text on the light buttons.
  static constexpr engine::Color Ink = engine::Color::FromBytes(48, 32, 4);
  /// The dark see-through backing of panels.
  static constexpr engine::Color Shade = engine::Color(0.05f, 0.07f, 0.12f, 0.55f);
};
