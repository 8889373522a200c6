/*
 * Computes textures from formulas. Each function captures its arguments in a painter that Texture
 * runs on first use, so the painters must hold copies and nothing that dies with the call. The
 * interface shapes share one path: Shape walks the pixel centres and stores a coverage function's
 * result as alpha, with SmoothStep softening the edges. The patterns write their colours directly,
 * and those that need chance seed a generator inside the painter, so the result doesn't depend on
 * when it runs.
 */
#include "engine/render/TextureGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/RandomGenerator.h"

namespace engine {
namespace {

// Rises from 0 at e0 to 1 at e1 with flat ends; a quarter of the way gives about 0.16, halfway
// 0.5. The edges must differ, since their distance is the divisor.
float SmoothStep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Shapes for the interface keep their colour white and put the shape in
// alpha, so one texture serves every tint.
std::shared_ptr<Texture> Shape(int w, int h, float (*coverage)(float, float, const float*), const float* args) {
  // The caller's array is gone by the time the painter runs, so its values are copied. Exactly
  // three are read, which is why callers declare args[3] even when they set fewer.
  std::array<float, 3> a{};
  std::copy_n(args, 3, a.begin());
  auto t = Texture::Painted(w, h, [w, h, coverage, a](Texture& t) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Sampling at pixel centres keeps shapes symmetric: a width of 4 gives u = 0.125, 0.375,
        // 0.625 and 0.875.
        float c = coverage((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                           (static_cast<float>(y) + 0.5f) / static_cast<float>(h), a.data());
        t.SetPixel(x, y, {1, 1, 1, c});
      }
    }
    t.Apply();
  });
  // With Repeat, filtering at the border would mix in pixels from the opposite edge.
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

}  // namespace

std::shared_ptr<Texture> TextureGenerator::Checker(int size, int cells, const Color& a, const Color& b) {
  auto t = Texture::Painted(size, size, [=](Texture& tex) {
    // A size of 64 with 8 cells gives squares of 8 pixels. Both max calls guard against a division
    // by zero, here and in the loop.
    int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) tex.SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
    }
    tex.Apply();
  });
  return t;
}

std::shared_ptr<Texture> TextureGenerator::Stripes(int size, int stripes, const Color& a, const Color& b,
                                                   bool vertical) {
  auto t = Texture::Painted(size, size, [=](Texture& tex) {
    // Each stripe is a pair of bands, one per colour: size 64 with 4 stripes gives bands of 8
    // pixels, a first and then b.
    int band = std::max(1, size / std::max(1, stripes * 2));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) tex.SetPixel(x, y, (((vertical ? x : y) / band) % 2) ? b : a);
    }
    tex.Apply();
  });
  return t;
}

std::shared_ptr<Texture> TextureGenerator::BuildingWindows(int columns, int rows, const Color& wall,
                                                           const Color& window, const Color& lit, uint32_t seed) {
  constexpr int kCell = 16;
  // Raised before the capture, so the texture size and the painter's loops use the same counts.
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  auto t = Texture::Painted(columns * kCell, rows * kCell, [=](Texture& tex) {
    RandomGenerator rng(seed);
    tex.Fill(wall);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // One draw per window, row by row from the bottom, so adding rows leaves the lit windows
        // below as they were.
        bool on = rng.Value() < 0.35f;
        Color glass = on ? lit : window;
        for (int y = 4; y < kCell - 3; ++y) {
          for (int x = 3; x < kCell - 3; ++x) {
            // A little light from above makes the glass read as glass.
            float sheen = 1.0f + 0.18f * static_cast<float>(y - 4) / static_cast<float>(kCell - 7);
            // The brightening runs from 1 at the lowest glass row to 1.16 at the highest; the cap
            // keeps bright glass within range.
            Color px{std::min(1.0f, glass.r * sheen), std::min(1.0f, glass.g * sheen), std::min(1.0f, glass.b * sheen), 1};
            tex.SetPixel(c * kCell + x, r * kCell + y, px);
          }
        }
        // Window sill.
        for (int x = 2; x < kCell - 2; ++x) tex.SetPixel(c * kCell + x, r * kCell + 3, wall * 0.8f);
      }
    }
    tex.Apply();
  });
  return t;
}

std::shared_ptr<Texture> TextureGenerator::Skin(SkinPattern pattern, const Color& base, const Color& accent,
                                                uint32_t seed) {
  constexpr int kSize = 64;
  auto t = Texture::Painted(kSize, kSize, [=](Texture& tex) {
    tex.Fill(base);
    RandomGenerator rng(seed);
    if (pattern == SkinPattern::Spots) {
      for (int i = 0; i < 14; ++i) {
        // The declarations run left to right, so the three draws keep their order; reordering them
        // changes the skins of existing seeds.
        float cx = rng.Range(0.0f, 64.0f), cy = rng.Range(0.0f, 64.0f), r = rng.Range(3.0f, 7.0f);
        for (int y = 0; y < kSize; ++y) {
          for (int x = 0; x < kSize; ++x) {
            // Wrap so the spots tile without seams.
            float dx = std::fabs(static_cast<float>(x) - cx), dy = std::fabs(static_cast<float>(y) - cy);
            // Takes the shorter way round the tile: for a centre at 62, column 1 is 61 away
            // directly but 3 across the edge.
            dx = std::min(dx, 64.0f - dx);
            dy = std::min(dy, 64.0f - dy);
            if (dx * dx + dy * dy < r * r) tex.SetPixel(x, y, accent);
          }
        }
      }
    } else if (pattern == SkinPattern::Stripes) {
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          // The factor 0.39 gives a period of about 16 pixels, so roughly four stripes cross the
          // tile. The inner sine bends them sideways by up to 4 pixels as y rises.
          float wave = std::sin((static_cast<float>(x) + 4.0f * std::sin(static_cast<float>(y) * 0.2f)) * 0.39f);
          if (wave > 0.45f) tex.SetPixel(x, y, accent);
        }
      }
    } else if (pattern == SkinPattern::Scales) {
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          // Every other band of 8 rows is shifted by half a scale, like bricks. Both offsets run
          // from -4 to 3 around the scale's centre, where the base colour shows; the accent sets
          // in beyond 2.2 pixels.
          float fx = std::fmod(static_cast<float>(x) + ((y / 8) % 2) * 4.0f, 8.0f) - 4.0f;
          float fy = std::fmod(static_cast<float>(y), 8.0f) - 4.0f;
          float d = std::sqrt(fx * fx + fy * fy) / 4.0f;
          tex.SetPixel(x, y, Color::Lerp(base, accent, SmoothStep(0.55f, 1.0f, d)));
        }
      }
    }
    tex.Apply();
  });
  return t;
}

std::shared_ptr<Texture> TextureGenerator::Circle(int size, float softness) {
  // The lower limit keeps the two SmoothStep edges apart when softness is 0.
  float args[3] = {std::clamp(softness, 0.001f, 1.0f)};
  return Shape(size, size, [](float u, float v, const float* a) {
    // Doubled so that 1 is the circle touching the texture's sides. With softness 0.5 the disc is
    // solid up to 0.5 and half transparent at 0.75.
    float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    return 1.0f - SmoothStep(1.0f - a[0], 1.0f, d);
  }, args);
}

std::shared_ptr<Texture> TextureGenerator::Ring(int size, float thickness) {
  // The second value makes each edge fade over 1.5 pixels at any size. At size 64 it is 0.0234;
  // doubled, it is 0.047 of the 32-pixel radius.
  float args[3] = {std::clamp(thickness, 0.01f, 1.0f), 1.5f / static_cast<float>(std::max(1, size))};
  return Shape(size, size, [](float u, float v, const float* a) {
    float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
    float outer = 1.0f - SmoothStep(1.0f - a[1] * 2, 1.0f, d);
    float inner = SmoothStep(1.0f - a[0] - a[1] * 2, 1.0f - a[0], d);
    // The product keeps only what lies inside the outer edge and outside the inner one.
    return outer * inner;
  }, args);
}

std::shared_ptr<Texture> TextureGenerator::Arrow(int size) {
  float args[3] = {1.5f / static_cast<float>(std::max(1, size))};
  return Shape(size, size, [](float u, float v, const float* a) {
    // A disc of radius 0.32 around (0.4, 0.5), and a triangle from its top
    // and bottom tangents to a tip at (0.96, 0.5).
    float x = u - 0.4f, y = v - 0.5f;
    float disc = 1.0f - SmoothStep(0.32f - a[0], 0.32f + a[0], std::sqrt(x * x + y * y));
    float reach = 0.56f;  // from the disc's centre to the tip
    // The half-height shrinks evenly to 0 at the tip: about 0.376 at x = 0 and 0.188 halfway, at x
    // = 0.28.
    float half = 0.32f * (1.0f - std::max(0.0f, x) / reach) / 0.85f;
    float tip = x >= 0 && x <= reach ? 1.0f - SmoothStep(half - a[0], half + a[0], std::fabs(y)) : 0.0f;
    // The larger of the two, not their sum, keeps coverage at or below 1 where disc and triangle
    // overlap.
    return std::max(disc, tip);
  }, args);
}

std::shared_ptr<Texture> TextureGenerator::Switch(int height, bool on, const Color& track) {
  const int w = height * 2, h = height;
  auto t = Texture::Painted(w, h, [=](Texture& tex) {
    const float r = static_cast<float>(h) * 0.5f;
    const float knobX = on ? static_cast<float>(w) - r : r;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        // The nearest point on the pill's centre line; its distance to the pixel gives straight
        // sides and round ends in one formula. At height 32 the line runs from x = 16 to 48.
        float cx = std::clamp(px, r, static_cast<float>(w) - r);
        float pill = 1.0f - SmoothStep(r - 1.0f, r, std::hypot(px - cx, py - r));
        float knob = 1.0f - SmoothStep(r * 0.78f - 1.0f, r * 0.78f, std::hypot(px - knobX, py - r));
        Color c = track;
        c.r += (1.0f - c.r) * knob;
        c.g += (1.0f - c.g) * knob;
        c.b += (1.0f - c.b) * knob;
        c.a = pill;
        tex.SetPixel(x, y, c);
      }
    }
    tex.Apply();
  });
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

std::shared_ptr<Texture> TextureGenerator::RoundedRect(int width, int height, int radius) {
  float args[3] = {static_cast<float>(width), static_cast<float>(height), static_cast<float>(radius)};
  return Shape(width, height, [](float u, float v, const float* a) {
    float x = u * a[0], y = v * a[1], r = a[2];
    // Measures from the nearest point of the rectangle shrunk by the radius. The radius may be at
    // most half the shorter side, because std::clamp needs its lower bound not to exceed the
    // upper.
    float cx = std::clamp(x, r, a[0] - r), cy = std::clamp(y, r, a[1] - r);
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return 1.0f - SmoothStep(r - 1.0f, r + 0.5f, d);
  }, args);
}

std::shared_ptr<Texture> TextureGenerator::VideoMark(int size) {
  float args[3] = {static_cast<float>(size)};
  return Shape(size, size, [](float u, float v, const float* a) {
    float px = 1.5f / a[0];  // about one pixel of soft edge at any size
    // The screen: a rounded rectangle, wider than tall.
    float x = std::fabs(u - 0.5f), y = std::fabs(v - 0.5f), r = 0.12f;
    // Folding around the centre lets one corner stand for all four. The distance is 0 within the
    // inner box and reaches r at the outline, 0.46 to the side and 0.34 up.
    float dx = std::max(0.0f, x - (0.46f - r)), dy = std::max(0.0f, y - (0.34f - r));
    float screen = 1.0f - SmoothStep(r - px, r + px, std::sqrt(dx * dx + dy * dy));
    // The play triangle pointing right, centred a little right of the middle.
    float tx = u - 0.4f, ty = v - 0.5f;
    // The smallest margin to the triangle's sides, negative outside. At mid-height the triangle
    // reaches tx = 0.22; at ty = 0.16 it has narrowed to about 0.01.
    float inside = std::min({tx + 0.0f, 0.22f - tx - std::fabs(ty) * 1.3f, 0.16f - std::fabs(ty)});
    float play = SmoothStep(-px, px, inside);
    return screen * (1.0f - play);
  }, args);
}

std::shared_ptr<Texture> TextureGenerator::VerticalGradient(int height, const Color& bottom, const Color& top) {
  auto t = Texture::Painted(1, height, [=](Texture& tex) {
    for (int y = 0; y < height; ++y) {
      // Dividing by height - 1 lets the last row reach the top colour exactly: five rows blend at
      // 0, 0.25, 0.5, 0.75 and 1. A single row gets the bottom colour.
      tex.SetPixel(0, y, Color::Lerp(bottom, top, static_cast<float>(y) / static_cast<float>(std::max(1, height - 1))));
    }
    tex.Apply();
  });
  t->wrapMode = TextureWrapMode::Clamp;
  return t;
}

}  // namespace engine
