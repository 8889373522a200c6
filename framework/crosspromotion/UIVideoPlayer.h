#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/RawImage.h"
#include "framework/crosspromotion/VideoPlayer.h"

namespace Orvane::CrossPromotion {

/// Shows a video player's frames in the raw image on the same object.
class UIVideoPlayer : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> image;
  engine::Ref<VideoPlayer> videoPlayer;
  /// How long to wait between checks while the clip gets ready.
  float waitTime = 0.1f;

  /// Plays the current clip.
  void Play();
  /// Plays a clip; onStart runs when its first frame is up.
  void Play(const std::string& clip, std::function<void()> onStart = {});
  void Stop();

  void Awake() override;
  void Start() override;

 private:
  static engine::Sequence PlaySequence(engine::Ref<UIVideoPlayer> self, std::function<void()> onStart);
  engine::SequenceHandle playing;
};

}  // namespace Orvane::CrossPromotion
