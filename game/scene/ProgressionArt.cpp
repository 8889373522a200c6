#include "game/scene/ProgressionArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

using engine::Color;

namespace {

constexpr int kSize = 96;
constexpr float kPi = 3.14159265f;

// Coverage of a shape given as a signed distance in pixels (negative inside),
// softened over one pixel so edges do not stair-step.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Paints a picture from a function of the pixel centre (in -1..1 both ways)
// that returns a colour with coverage in its alpha; painted when first shown.
std::shared_ptr<engine::Sprite> Paint(std::function<Color(float, float)> shade) {
  auto texture = engine::Texture::Painted(kSize, kSize, [shade = std::move(shade)](engine::Texture& t) {
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
        const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
        t.SetPixel(x, y, shade(u, v));
      }
    }
    t.Apply();
  });
  texture->mipmaps = false;
  texture->wrapMode = engine::TextureWrapMode::Clamp;
  return engine::Sprite::Create(texture);
}

Color Over(const Color& top, const Color& below) {
  const float a = top.a + below.a * (1.0f - top.a);
  if (a <= 0.0f) return Color(0, 0, 0, 0);
  auto mix = [&](float t, float b) { return (t * top.a + b * below.a * (1.0f - top.a)) / a; };
  return Color(mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), a);
}

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// Signed distance (pixels, negative inside) to a five-pointed star of outer
// radius r, pointing up: the nearest of its ten edges, inside by crossings.
float StarDistance(float u, float v, float r) {
  const float px = u * kSize * 0.5f, py = v * kSize * 0.5f;
  std::array<float, 20> corners{};
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? r : 0.45f * r;
    const float angle = static_cast<float>(i) * kPi / 5.0f;
    corners[static_cast<size_t>(2 * i)] = radius * std::sin(angle);
    corners[static_cast<size_t>(2 * i + 1)] = radius * std::cos(angle);
  }
  float nearest = 1e9f;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const float ax = corners[static_cast<size_t>(2 * j)], ay = corners[static_cast<size_t>(2 * j + 1)];
    const float bx = corners[static_cast<size_t>(2 * i)], by = corners[static_cast<size_t>(2 * i + 1)];
    if ((by > py) != (ay > py) && px < (ax - bx) * (py - by) / (ay - by) + bx) inside = !inside;
    const float ex = bx - ax, ey = by - ay;
    const float t = std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float dx = px - ax - ex * t, dy = py - ay - ey * t;
    nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy));
  }
  return inside ? -nearest : nearest;
}

// The badge of one rank: a disc in the family's colour with a darker rim and
// one white pip per step, so ranks of one family still look different.
std::shared_ptr<engine::Sprite> Badge(int rank) {
  static const std::array<Color, 8> families = {
      Color::FromBytes(205, 127, 50), Color::FromBytes(196, 200, 210), Color::FromBytes(255, 200, 40),
      Color::FromBytes(90, 210, 255), Color::FromBytes(80, 200, 120),  Color::FromBytes(170, 90, 230),
      Color::FromBytes(255, 90, 70),  Color::FromBytes(255, 60, 200)};
  const Color base = families[static_cast<size_t>(std::min(rank / 5, 7))];
  const Color rim = Color(base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, 1.0f);
  const int pips = rank >= 35 ? 0 : rank % 5 + 1;
  return Paint([=](float u, float v) {
    const float r = std::sqrt(u * u + v * v) * kSize * 0.5f;
    Color c = WithAlpha(rim, Cover(r - 46.0f));
    c = Over(WithAlpha(base, Cover(r - 39.0f)), c);
    c = Over(WithAlpha(Color(1, 1, 1, 1), Cover(StarDistance(u, v - 0.12f, 22.0f)) * 0.9f), c);
    for (int i = 0; i < pips; ++i) {
      const float cx = (static_cast<float>(i) - (pips - 1) * 0.5f) * 0.22f;
      const float dx = (u - cx) * kSize * 0.5f, dy = (v + 0.52f) * kSize * 0.5f;
      c = Over(WithAlpha(Color(1, 1, 1, 1), Cover(std::sqrt(dx * dx + dy * dy) - 4.5f)), c);
    }
    return c;
  });
}

}  // namespace

const std::vector<std::shared_ptr<engine::Sprite>>& ProgressionArt::RankSprites() {
  static const std::vector<std::shared_ptr<engine::Sprite>> sprites = [] {
    std::vector<std::shared_ptr<engine::Sprite>> all;
    for (int rank = 0; rank < 36; ++rank) all.push_back(Badge(rank));
    return all;
  }();
  return sprites;
}

std::shared_ptr<engine::Sprite> ProgressionArt::Coin() {
  static const auto sprite = Paint([](float u, float v) {
    const float r = std::sqrt(u * u + v * v) * kSize * 0.5f;
    Color c = WithAlpha(Color::FromBytes(200, 130, 20), Cover(r - 46.0f));
    c = Over(WithAlpha(Color::FromBytes(255, 206, 64), Cover(r - 38.0f)), c);
    return Over(WithAlpha(Color::FromBytes(255, 236, 150), Cover(std::fabs(r - 26.0f) - 3.0f)), c);
  });
  return sprite;
}

std::shared_ptr<engine::Sprite> ProgressionArt::Video() {
  static const auto sprite = Paint([](float u, float v) {
    const float px = u * kSize * 0.5f, py = v * kSize * 0.5f;
    // A rounded screen with a play triangle cut out of its middle.
    const float bx = std::fabs(px) - 36.0f, by = std::fabs(py) - 28.0f;
    const float box =
        std::sqrt(std::max(bx, 0.0f) * std::max(bx, 0.0f) + std::max(by, 0.0f) * std::max(by, 0.0f)) +
        std::min(std::max(bx, by), 0.0f) - 8.0f;
    const float tri = std::max(-px - 12.0f, (px * 0.866f + std::fabs(py) * 1.5f) - 14.0f);
    return WithAlpha(Color(1, 1, 1, 1), Cover(std::max(box, -tri)));
  });
  return sprite;
}

std::shared_ptr<engine::Sprite> ProgressionArt::Star() {
  static const auto sprite = Paint([](float u, float v) {
    return WithAlpha(Color::FromBytes(255, 224, 80), Cover(StarDistance(u, v, 46.0f)));
  });
  return sprite;
}
