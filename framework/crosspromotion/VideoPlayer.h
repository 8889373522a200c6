#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace Orvane::CrossPromotion {

/// Plays a clip into a texture. Our clips are generated frame sequences
/// (a clip's name picks its colours and motion), so a promotion needs no
/// video files; preparing takes a frame, as decoding the first one would.
class VideoPlayer : public engine::Behaviour {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 90;
  /// The clip's name.
  std::string clip;
  /// How long a clip runs, in seconds.
  float length = 6.0f;

  /// Starts getting the clip ready.
  void Prepare();
  bool isPrepared() const { return prepared; }
  void Play();
  void Stop();
  bool isPlaying() const { return playing; }
  /// The frame on show.
  const std::shared_ptr<engine::Texture>& texture() const { return frame; }

  void Update() override;

 private:
  /// The moment a picture not yet read will show when it is.
  struct Shown {
    std::string clip;
    float elapsed = 0.0f;
  };
  static void Paint(std::vector<uint8_t>& pixels, const std::string& clip, float elapsed);
  void DrawFrame();
  bool preparing = false;
  bool prepared = false;
  bool playing = false;
  float elapsed = 0.0f;
  std::shared_ptr<engine::Texture> frame;
  std::shared_ptr<Shown> shown;
};

}  // namespace Orvane::CrossPromotion
