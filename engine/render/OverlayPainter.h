#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

/// Draws over everything else, in screen pixels from the bottom left. What
/// an overlay (a full-screen ad) paints with; the null backend's painter
/// draws nothing.
class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  /// Width and height of the screen in pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;
  /// A rectangle of a colour.
  virtual void FillRect(const Rect& pixels, const Color& color) = 0;
  /// A texture stretched over a rectangle, multiplied by a colour.
  virtual void DrawTexture(const Rect& pixels, const Texture& texture, const Color& color) = 0;
  /// Text aligned in a rectangle.
  virtual void DrawText(const std::string& text, const Rect& pixels, float fontSize, const Color& color,
                        TextAnchor alignment, FontStyle style) = 0;
};

}  // namespace engine
