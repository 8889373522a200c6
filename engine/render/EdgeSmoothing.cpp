/*
 * Picks how edges are smoothed from the driver's name, the requested samples and the core count.
 * For settles the mode and world scale; WorldPixels and Describe only read them.
 */
#include "engine/render/EdgeSmoothing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

bool EdgeSmoothing::IsSoftwareRenderer(std::string_view rendererName) {
  std::string lower(rendererName);
  // The unsigned char parameter matters: std::tolower is undefined for most negative values, which
  // a plain char can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe",     "softpipe", "swiftshader",
                                                                "software rasterizer", "gdi generic", "swrast"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

EdgeSmoothing EdgeSmoothing::For(std::string_view rendererName, int samples, float worldScale, int cores) {
  std::string name(rendererName.empty() ? "unknown" : rendererName);
  // Tested before the driver, so asking for 0 or 1 samples also rules out the filter and ignores
  // worldScale.
  if (samples <= 1) return EdgeSmoothing(Mode::None, 0, std::move(name));
  if (IsSoftwareRenderer(rendererName)) {
    const bool fewCores = cores > 0 && cores <= kFewCores;
    // A positive request beats the core count: 0.1 is raised to 0.25. Without one, 4 cores give
    // 0.75, while 8 or an unknown 0 give 1.
    const float scale = worldScale > 0.0f ? std::clamp(worldScale, kMinWorldScale, 1.0f)
                        : fewCores        ? kFewCoresWorldScale
                                          : 1.0f;
    return EdgeSmoothing(Mode::Filter, 0, std::move(name), scale);
  }
  return EdgeSmoothing(Mode::Multisample, samples, std::move(name));
}

int EdgeSmoothing::WorldPixels(int pixels) const {
  if (worldScale_ >= 1.0f) return pixels;
  // At a scale of 0.25 a side of 1 rounds to 0, so the minimum keeps one pixel.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * worldScale_)));
}

std::string EdgeSmoothing::Describe() const {
  switch (mode_) {
    case Mode::Multisample:
      return "Edge smoothing: " + std::to_string(samples_) + "x multisampling on " + renderer_;
    case Mode::Filter:
    {
      std::string line = "Edge smoothing: software renderer " + renderer_ + ", multisampling off, an edge filter pass instead";
      if (worldScale_ < 1.0f) {
        line += "; the world drawn at " + std::to_string(static_cast<int>(std::lround(worldScale_ * 100.0f))) +
                " % of the window's width and height";
      }
      return line;
    }
    case Mode::None:
      break;
  }
  return "Edge smoothing: off on " + renderer_;
}

}  // namespace engine
