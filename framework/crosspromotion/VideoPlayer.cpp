#include "framework/crosspromotion/VideoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"

namespace Orvane::CrossPromotion {

void VideoPlayer::Prepare() {
  prepared = false;
  preparing = true;
}

void VideoPlayer::Play() {
  if (!prepared) Prepare();
  playing = true;
  elapsed = 0.0f;
}

void VideoPlayer::Stop() {
  playing = false;
  preparing = false;
  prepared = false;
}

void VideoPlayer::Update() {
  if (preparing) {
    preparing = false;
    prepared = true;
    DrawFrame();
    // Returns before time advances, so a clip played without preparing still shows its first frame
    // at elapsed 0.
    return;
  }
  if (!playing) return;
  elapsed += engine::Time::deltaTime();
  if (elapsed >= length) {
    playing = false;
    return;
  }
  DrawFrame();
}

namespace {
// One of the clip's colours, picked from its name so every game keeps its own look.
std::array<float, 3> Hue(size_t seed, int shift) {
  const float h = static_cast<float>((seed >> shift) % 360) / 60.0f;
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  const int sector = static_cast<int>(h) % 6;
  static constexpr int kOrder[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
  std::array<float, 3> rgb{};
  rgb[static_cast<size_t>(kOrder[sector][0])] = 1.0f;
  rgb[static_cast<size_t>(kOrder[sector][1])] = x;
  return rgb;
}

void Put(uint8_t* p, const std::array<float, 3>& c, float light) {
  for (size_t i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(255.0f * std::clamp(c[i] * light, 0.0f, 1.0f));
  p[3] = 255;
}
}  // namespace

// A little scene of the promoted game: its sky, its ground scrolling by, and its hero bouncing
// along, all in the colours its name picks.
void VideoPlayer::Paint(std::vector<uint8_t>& pixels, const std::string& clip, float elapsed) {
  const size_t seed = std::hash<std::string>{}(clip);
  const auto sky = Hue(seed, 0), ground = Hue(seed, 9), hero = Hue(seed, 18);
  const float heroX = std::fmod(elapsed * 40.0f, static_cast<float>(kWidth + 40)) - 20.0f;
  const float heroY = kHeight * 0.62f - std::fabs(std::sin(elapsed * 4.0f)) * 26.0f;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
      const float dx = static_cast<float>(x) - heroX, dy = static_cast<float>(y) - heroY;
      if (dx * dx + dy * dy < 110.0f) Put(p, hero, 0.95f);
      else if (y > kHeight * 0.7f) Put(p, ground, ((x + static_cast<int>(elapsed * 60.0f)) / 12) % 2 ? 0.55f : 0.7f);
      else Put(p, sky, 0.35f + 0.5f * static_cast<float>(y) / kHeight);
    }
  }
}

void VideoPlayer::DrawFrame() {
  // Until someone reads the picture (the drawing backend, a test) it only keeps the moment to show,
  // and paints it when first read: a run with no window draws no frames nobody sees. Once read, it
  // is one picture redrawn in place, so a playing clip costs no memory per frame.
  if (!frame) {
    shown = std::make_shared<Shown>();
    frame = engine::Texture::Painted(kWidth, kHeight, [shown = shown](engine::Texture& t) {
      Paint(t.mutablePixels(), shown->clip, shown->elapsed);
    });
  }
  shown->clip = clip;
  shown->elapsed = elapsed;
  if (!frame->realized()) return;
  Paint(frame->mutablePixels(), clip, elapsed);
  frame->Apply();
}

}  // namespace Orvane::CrossPromotion
