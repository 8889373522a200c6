/*
 * Simulates a video clip by drawing moving colour bands into a texture. Prepare and Play only set
 * flags; Update does the work, spending one call on preparing and later ones on advancing the time
 * and drawing. At the end of the clip playing turns false but prepared stays true, so Play can
 * restart it without preparing again.
 */
#include "framework/crosspromotion/VideoPlayer.h"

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

void VideoPlayer::DrawFrame() {
  // Bands of the clip's own colours that slide along as it plays.
  const size_t seed = std::hash<std::string>{}(clip);
  // Lies in [0, 1) and shifts the bands between red and blue: at 0.5 with wave at 1, red is 255 *
  // 0.65, stored as 165, and blue 255 * 0.7, stored as 178. std::hash need only be stable within
  // one run, so a clip's colours may differ between builds.
  const float hueA = static_cast<float>(seed % 360) / 360.0f;
  std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight * 4));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Scaled to 0..1. The bands move left at 3.0 / 0.08 = 37.5 pixels a second.
      const float wave = 0.5f + 0.5f * std::sin((static_cast<float>(x) * 0.08f) + elapsed * 3.0f +
                                               static_cast<float>(y) * 0.05f);
      uint8_t* p = &pixels[static_cast<size_t>((y * kWidth + x) * 4)];
      p[0] = static_cast<uint8_t>(255 * (0.3f + 0.7f * wave * hueA));
      p[1] = static_cast<uint8_t>(255 * (0.3f + 0.5f * (1 - wave)));
      p[2] = static_cast<uint8_t>(255 * (0.4f + 0.6f * wave * (1 - hueA)));
      p[3] = 255;
    }
  }
  frame = engine::Texture::FromPixels(kWidth, kHeight, std::move(pixels));
}

}  // namespace Orvane::CrossPromotion
