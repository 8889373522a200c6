#pragma once

#include "engine/core/ApplicationState.h"
#include "engine/core/Event.h"
#include "framework/core/SingletonComponent.h"
#include "platform/Clock.h"

namespace Orvane {

/// The app's status as stable events: it went to the background, it came
/// back (and how long it was away), it is quitting, the device turned. It is
/// created on first access and kept across scene loads, so it also hosts
/// sequences that must outlive a scene.
class ApplicationStatusDetector : public SingletonComponent<ApplicationStatusDetector> {
 public:
  /// The app went to the background.
  engine::Event<> OnSuspend;
  /// The app came back, after the given time in the background.
  engine::Event<platform::TimeSpan> OnResume;
  /// The app is quitting.
  engine::Event<> OnQuit;
  /// The device was turned to another orientation.
  engine::Event<engine::DeviceOrientation> OnChangeOrientation;

  /// True when automatic rotation may turn to two or more of the four screen orientations.
  static bool IsOrientationRotatable();
  /// True while the app is in the background.
  bool IsSuspended() const { return isSuspended; }

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void AwakeValidly() override;

 private:
  static engine::Sequence WatchOrientation(engine::Ref<ApplicationStatusDetector> self);
  static bool IsFlatOrUnknown(engine::DeviceOrientation o);

  platform::DateTime suspendedDateTime{};
  bool isSuspended = false;
};

}  // namespace Orvane
