#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)),
      release_(1.0f - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * static_cast<float>(std::max(1, sampleRate))))) {}

void Limiter::Process(float* interleaved, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& l = interleaved[2 * i];
    float& r = interleaved[2 * i + 1];
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Down at once, up slowly: the gain never sits above what this frame allows.
    if (wanted < gain_) gain_ = wanted;
    else gain_ += (wanted - gain_) * release_;
    l *= gain_;
    r *= gain_;
  }
}

}  // namespace engine
