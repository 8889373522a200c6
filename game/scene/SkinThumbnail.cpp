/*
 * Draws a small profile picture by deciding the colour of each pixel from simple shapes in a unit
 * square, with y pointing up. Paint hands over a painter that calls Pixel for the full grid; Pixel
 * tests eye, ornament, head and frill in a fixed order and the first hit wins. What no shape
 * covers stays transparent.
 */
#include "game/scene/SkinThumbnail.h"

#include <cmath>

#include "engine/render/Texture.h"

using engine::Color;

namespace {

bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1.0f;
}

// Point-in-triangle by the signs of the three edge functions.
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  // The cross product tells which side of edge p-q the point is on. Accepting all signs positive
  // or all negative lets callers list the corners in either direction, and a zero counts as
  // inside.
  auto edge = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
  const float e0 = edge(ax, ay, bx, by), e1 = edge(bx, by, cx, cy), e2 = edge(cx, cy, ax, ay);
  return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

bool InHead(float x, float y) {
  return InEllipse(x, y, 0.42f, 0.42f, 0.27f, 0.23f) || InEllipse(x, y, 0.68f, 0.36f, 0.24f, 0.13f) ||
         (x > 0.2f && x < 0.45f && y < 0.3f && y > 0.05f);  // the neck
}

bool InOrnament(Ornament ornament, float x, float y) {
  switch (ornament) {
    case Ornament::Horns:
      return InTriangle(x, y, 0.30f, 0.58f, 0.40f, 0.60f, 0.30f, 0.92f) ||
             InTriangle(x, y, 0.48f, 0.60f, 0.58f, 0.58f, 0.55f, 0.88f);
    case Ornament::Crest:
      // Only the part of the ellipse above the skull and behind x = 0.55 is kept.
      return InEllipse(x, y, 0.36f, 0.62f, 0.24f, 0.26f) && y > 0.56f && x < 0.55f;
    case Ornament::Spikes:
      for (int i = 0; i < 4; ++i) {
        // Four triangles climb along the back of the neck: i = 0 sits at (0.14, 0.24), i = 3 at
        // (0.44, 0.60).
        const float bx = 0.14f + 0.1f * static_cast<float>(i), by = 0.60f - 0.12f * static_cast<float>(3 - i);
        if (InTriangle(x, y, bx - 0.06f, by - 0.05f, bx + 0.06f, by + 0.02f, bx - 0.06f, by + 0.16f)) return true;
      }
      return false;
    case Ornament::Frill:
      return InEllipse(x, y, 0.26f, 0.46f, 0.24f, 0.34f);
    case Ornament::None: break;
  }
  return false;
}

Color Pattern(const engine::Texture& pattern, int x, int y) {
  // The remainder repeats the pattern beyond its edges; its width and height must not be zero.
  return pattern.GetPixel(x % pattern.width(), y % pattern.height());
}

Color Pixel(const engine::Texture& pattern, Ornament ornament, const Color& ornamentColor, int px, int py) {
  const float s = static_cast<float>(SkinThumbnail::Size);
  const float x = (static_cast<float>(px) + 0.5f) / s, y = (static_cast<float>(py) + 0.5f) / s;
  // Eye: white with a dark pupil; then the head; the frill sits behind it,
  // every other ornament in front.
  if (InEllipse(x, y, 0.52f, 0.5f, 0.055f, 0.055f)) {
    return InEllipse(x, y, 0.535f, 0.5f, 0.028f, 0.03f) ? Color::FromBytes(30, 30, 40) : Color::white();
  }
  if (ornament != Ornament::Frill && InOrnament(ornament, x, y)) return ornamentColor;
  if (InHead(x, y)) {
    const bool mouthLine = std::fabs(y - 0.31f) < 0.008f && x > 0.55f && x < 0.9f;
    // Doubling the coordinates shows the pattern at half size: one 64 pixels wide repeats every 32
    // pixels of the picture. The mouth is three pixel rows thick.
    return mouthLine ? Color::FromBytes(60, 30, 30) : Pattern(pattern, px * 2, py * 2);
  }
  if (ornament == Ornament::Frill && InOrnament(ornament, x, y)) return ornamentColor;
  return Color::clear();
}

}  // namespace

std::shared_ptr<engine::Texture> SkinThumbnail::Paint(std::shared_ptr<const engine::Texture> pattern, Ornament ornament,
                                                      const Color& ornamentColor) {
  // A missing pattern gives a plain white head, and Pixel can rely on having a texture.
  if (!pattern) pattern = engine::Texture::White();
  // Captured by value, because the painter may run after Paint has returned.
  auto t = engine::Texture::Painted(Size, Size, [pattern, ornament, ornamentColor](engine::Texture& tex) {
    for (int y = 0; y < Size; ++y) {
      for (int x = 0; x < Size; ++x) tex.SetPixel(x, y, Pixel(*pattern, ornament, ornamentColor, x, y));
    }
    tex.Apply();
  });
  t->wrapMode = engine::TextureWrapMode::Clamp;
  t->mipmaps = false;
  return t;
}
