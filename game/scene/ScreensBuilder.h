#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine
class CountDown;
class GameStartButton;
class GameTimer;
class OrientationLayout;

/// Everything of the match's screens that the game's components point at.
struct MatchScreens {
  engine::Ref<engine::CanvasGroup> title, afterTitle, tutorial, game, notInGame, sceneLoading, gameClear,
      gameOver, commonFinish, levelUp, achievement;
  engine::Ref<engine::Text> earnedCoinText, bestScoreText, scoreText, stageText, deadCauseText;
  engine::Ref<engine::Image> levelGauge, loadingImage;
  engine::Ref<engine::Button> startButton, rewardButton, nextButton;
  engine::Ref<engine::GameObject> rewardLoadingIcon;
  engine::Ref<engine::InputField> nameField;
  engine::Ref<GameStartButton> gameStartButton;
  engine::Ref<GameTimer> timer;
  engine::Ref<CountDown> countDown;
  /// Where panels register their place in a wide window.
  engine::Ref<OrientationLayout> layout;
  /// The end panel's block (results table, coins and best, goals, offer, next).
  engine::Ref<engine::RectTransform> resultArea;
  /// Where a new rank is shown on the end panel.
  engine::Ref<engine::RectTransform> rankUpArea;
};

/// Builds the match's screens: title with the start button and the name
/// field, the upgrade panel's place, the in-match display with the clock and
/// the score, the countdown, the movement hint, the finish banners, the one
/// end panel and the loading screen.
class ScreensBuilder {
 public:
  static MatchScreens Build();
};
