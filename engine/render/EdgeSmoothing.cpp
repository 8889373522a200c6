#include "engine/render/EdgeSmoothing.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {

bool EdgeSmoothing::IsSoftwareRenderer(std::string_view rendererName) {
  std::string lower(rendererName);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 6> kSoftware = {"llvmpipe",     "softpipe", "swiftshader",
                                                                "software rasterizer", "gdi generic", "swrast"};
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

EdgeSmoothing EdgeSmoothing::For(std::string_view rendererName, int samples) {
  std::string name(rendererName.empty() ? "unknown" : rendererName);
  if (samples <= 1) return EdgeSmoothing(Mode::None, 0, std::move(name));
  if (IsSoftwareRenderer(rendererName)) return EdgeSmoothing(Mode::Filter, 0, std::move(name));
  return EdgeSmoothing(Mode::Multisample, samples, std::move(name));
}

std::string EdgeSmoothing::Describe() const {
  switch (mode_) {
    case Mode::Multisample:
      return "Edge smoothing: " + std::to_string(samples_) + "x multisampling on " + renderer_;
    case Mode::Filter:
      return "Edge smoothing: software renderer " + renderer_ + ", multisampling off, an edge filter pass instead";
    case Mode::None:
      break;
  }
  return "Edge smoothing: off on " + renderer_;
}

}  // namespace engine
