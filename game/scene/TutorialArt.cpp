/*
 * Paints a pointing hand from signed distances and hands it out as one shared sprite. Finger calls
 * Paint for each pixel centre, and Paint picks a colour by the distance Hand returns. Fingertip
 * reads the same constants as the drawing, so the touch point follows the picture.
 */
#include "game/scene/TutorialArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::Color;

namespace {

constexpr int kWidth = 128, kHeight = 208;
constexpr float kTipX = 62.0f, kTipY = 199.0f;
// How far the outline stands out of the hand, in pixels.
constexpr float kOutline = 5.0f;

struct Point {
  float x, y;
};

// Clamping t makes points beyond an end measure to that end, which rounds the shape. a and b must
// differ, or the division is by zero.
float Segment(Point p, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Negative inside: the fist's centre gives -20 - 24 = -44.
float RoundedBox(Point p, Point centre, Point half, float corner) {
  const float qx = std::fabs(p.x - centre.x) - half.x + corner, qy = std::fabs(p.y - centre.y) - half.y + corner;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
}

// Signed distance to the hand: the raised index finger, the fist and the thumb.
float Hand(Point p) {
  // The centre line stops 20 below the tip and the radius is 20, so the finger ends at 199; its
  // outline reaches 204 of 208 rows.
  const float finger = Segment(p, {kTipX, 110}, {kTipX, kTipY - 20}) - 20.0f;
  const float fist = RoundedBox(p, {74, 66}, {44, 50}, 24);
  const float thumb = Segment(p, {34, 100}, {58, 80}) - 14.0f;
  return std::min({finger, fist, thumb});
}

Color Paint(Point p) {
  const Color skin = Color::FromBytes(255, 222, 186);
  const Color shade = Color::FromBytes(236, 188, 150);
  const Color ink = Color::FromBytes(52, 36, 30);
  const Color nail = Color::FromBytes(255, 242, 234);
  const float d = Hand(p);
  if (d > kOutline) return Color::clear();
  if (d > 0.0f) return ink;
  if (Segment(p, {kTipX, kTipY - 30}, {kTipX, kTipY - 22}) < 10.0f) return nail;
  // Creases between the curled fingers, and a shaded palm side.
  for (float y : {46.0f, 72.0f, 98.0f}) {
    if (p.x > 80 && std::fabs(p.y - y) < 2.0f) return ink;
  }
  return p.x > 96 ? shade : skin;
}

}  // namespace

std::shared_ptr<engine::Sprite> TutorialArt::Finger() {
  static std::shared_ptr<engine::Sprite> sprite = [] {
    auto t = engine::Texture::Painted(kWidth, kHeight, [](engine::Texture& tex) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          tex.SetPixel(x, y, Paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
        }
      }
      tex.Apply();
    });
    t->wrapMode = engine::TextureWrapMode::Clamp;
    return engine::Sprite::Create(t);
  }();
  return sprite;
}

// About 0.484 across and 0.957 up.
engine::Vector2 TutorialArt::Fingertip() { return {kTipX / kWidth, kTipY / kHeight}; }
