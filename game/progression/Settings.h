#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Sprite;
class Text;
}  // namespace engine

/// The settings panel with its two switches, vibration and sound, and the
/// privacy entry. Each switch shows one of two pictures for its state, and
/// turning one on gives a sample of what it switches: a light buzz, or the
/// roar. The privacy entry shows the stored consent answer and asks again.
class Settings : public engine::Behaviour {
 public:
  /// The panel.
  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// The vibration switch's image.
  engine::Ref<engine::Image> vibration;
  /// The mute switch's image.
  engine::Ref<engine::Image> mute;
  /// Pictures of the vibration switch when on and off.
  std::shared_ptr<engine::Sprite> vibrateOn, vibrateOff;
  /// Pictures of the mute switch when muted and when not.
  std::shared_ptr<engine::Sprite> muteOn, muteOff;
  /// The privacy entry's answer ("Shared", "Not shared", "Not asked").
  engine::Ref<engine::Text> privacyState;

  /// Shows the panel at once.
  void Show();
  /// Hides the panel at once.
  void Hide();
  /// Flips the vibration switch (stored at once).
  void ToggleVibrate();
  /// Flips the mute switch (stored at once).
  void ToggleMute();
  /// Asks the consent question again; the answer takes effect at once.
  void OpenPrivacy();
  /// The words the privacy entry shows for the stored answer.
  static const char* PrivacyStateText();

  void Awake() override;
  void Update() override;

 private:
  void Refresh();
};
