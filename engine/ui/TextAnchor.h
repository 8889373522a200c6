#pragma once

namespace engine {

/// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

/// The two faces of the interface font.
enum class FontStyle { Normal, Bold };

}  // namespace engine
