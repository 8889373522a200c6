#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class EnemyIconViewer;
class Settings;

/// What the feedback screens hand to the rest of the scene.
struct FeedbackScreens {
  engine::Ref<Settings> settings;
  engine::Ref<engine::Button> settingsButton;
  engine::Ref<EnemyIconViewer> enemyIconViewer;
  /// "TAP TO RESUME", over a match the app came back to.
  engine::Ref<engine::GameObject> resumePrompt;
};

/// Builds the settings panel (opened from a button on the title screen),
/// the back key's quit question, the resume prompt, and the canvas of the rivals' edge markers.
class FeedbackScreensBuilder {
 public:
  /// The settings button goes onto the title screen.
  static FeedbackScreens Build(engine::Transform& titleScreen);
};
