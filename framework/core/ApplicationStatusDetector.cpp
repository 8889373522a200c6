/*
 * Turns the engine's pause and quit callbacks into events and polls the device orientation in a
 * sequence hosted on this component. The isSuspended flag pairs each suspend with one resume, so
 * the stored time is set whenever a resume is reported. Whether to watch the orientation is
 * decided once, on awake.
 */
#include "framework/core/ApplicationStatusDetector.h"

#include "engine/core/Screen.h"

namespace Orvane {

void ApplicationStatusDetector::AwakeValidly() {
  KeepAcrossSceneLoads();
  if (IsOrientationRotatable()) StartSequence(WatchOrientation(this));
}

bool ApplicationStatusDetector::IsOrientationRotatable() {
  // Each allowed orientation adds 1: portrait plus landscape left makes 2 and passes, portrait
  // alone makes 1 and does not.
  int allowed = static_cast<int>(engine::Screen::autorotateToPortrait()) +
                static_cast<int>(engine::Screen::autorotateToPortraitUpsideDown()) +
                static_cast<int>(engine::Screen::autorotateToLandscapeLeft()) +
                static_cast<int>(engine::Screen::autorotateToLandscapeRight());
  return allowed >= 2;
}

void ApplicationStatusDetector::OnApplicationPause(bool paused) {
  if (paused) {
    // A repeated pause must not move the start time: paused at 0 s and again at 20 s, a resume at
    // 30 s reports 30 s.
    if (isSuspended) return;
    isSuspended = true;
    suspendedDateTime = platform::Clock::Current().Now();
    OnSuspend.Invoke();
  } else {
    if (!isSuspended) return;
    isSuspended = false;
    OnResume.Invoke(platform::Clock::Current().Now() - suspendedDateTime);
  }
}

void ApplicationStatusDetector::OnApplicationQuit() { OnQuit.Invoke(); }

bool ApplicationStatusDetector::IsFlatOrUnknown(engine::DeviceOrientation o) {
  return o == engine::DeviceOrientation::Unknown || o == engine::DeviceOrientation::FaceUp ||
         o == engine::DeviceOrientation::FaceDown;
}

engine::Sequence ApplicationStatusDetector::WatchOrientation(engine::Ref<ApplicationStatusDetector> self) {
  // A watch that starts flat or undetermined never reports: it has no
  // orientation to compare against, and its one user only re-lays the banner.
  engine::DeviceOrientation remembered = engine::Screen::deviceOrientation();
  for (;;) {
    engine::DeviceOrientation current = engine::Screen::deviceOrientation();
    // Flat readings leave remembered alone: portrait, face up, portrait reports nothing, while
    // portrait, face up, landscape left reports once.
    if (!IsFlatOrUnknown(remembered) && !IsFlatOrUnknown(current) && current != remembered) {
      remembered = current;
      if (self) self->OnChangeOrientation.Invoke(current);
    }
    co_await engine::Seconds{0.1};
  }
}

}  // namespace Orvane
