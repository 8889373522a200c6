#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/match/AutoCreateSingletonComponent.h"
#include "game/match/Statistics.h"

class GameTimer;
class CountDown;
class PlayerTracer;
class GameClearResult;
class Dinosaur;
namespace Orvane {
class VirtualCoin;
}

/// Runs one match from the title screen to the reload that starts the next:
/// the order of the screens, the two endings, the pay-out, the statistics.
/// Other parts read IsStarted, IsFinished and CurrentLevel.
class Game : public AutoCreateSingletonComponent<Game> {
 public:
  // Screens, set when the scene is built.
  engine::Ref<engine::CanvasGroup> titleCanvas;
  engine::Ref<engine::CanvasGroup> afterTitleCanvas;
  engine::Ref<engine::CanvasGroup> tutorialCanvas;
  engine::Ref<engine::CanvasGroup> gameCanvas;
  engine::Ref<engine::CanvasGroup> notInGameCanvas;
  engine::Ref<engine::CanvasGroup> sceneLoadingCanvas;
  engine::Ref<engine::CanvasGroup> gameClearCanvas;
  engine::Ref<engine::CanvasGroup> gameOverCanvas;
  engine::Ref<engine::CanvasGroup> commonFinishCanvas;
  engine::Ref<engine::CanvasGroup> levelUpCanvas;
  engine::Ref<engine::CanvasGroup> achievementCanvas;
  engine::Ref<GameClearResult> gameClearResult;
  engine::Ref<GameTimer> gameTimer;
  engine::Ref<CountDown> countDown;
  engine::Ref<engine::Text> earnedCoinText;
  /// The player's best score, beside this match's coins.
  engine::Ref<engine::Text> bestScoreText;
  engine::Ref<engine::Button> rewardCoinButton;
  engine::Ref<engine::GameObject> rewardLoadingIcon;
  engine::Ref<engine::InputField> playerNameField;
  engine::Ref<PlayerTracer> playerTracer;
  /// Under GAME OVER: what ended the match ("Eaten by NAME", "Hit by a meteor").
  engine::Ref<engine::Text> deadCauseText;

  /// The stage being played: highest cleared stage + 1, worked out at every load.
  static int CurrentLevel;
  /// Game overs since the last clear; survives reloads.
  static int ContinuousFailed;
  /// When set, every load plays this stage instead (a forced stage for a
  /// run); such a run leaves the stored stage records as they are.
  static int ForcedStage;
  /// False while a forced stage is played.
  static bool RecordsStages();
  /// Writes the ending to the stage record and registers the eat count as the match's score.
  void RecordEnding(bool clear, int eatCount);
  /// The stage the next load of the scene plays (the forced one, else the
  /// highest cleared + 1); the scene is built for it before Game wakes.
  static int StageOfNextLoad();

  Statistics Stat;
  std::shared_ptr<Orvane::VirtualCoin> Coin;
  bool IsStarted = false;
  bool IsFinished = false;
  int earnedCoin = 0;
  /// Clears a player has before the rate prompt may come.
  static constexpr int ClearsBeforeRating = 3;
  /// Coins the achievements of this match paid (known once the end panel shows).
  int achievementCoins = 0;
  /// True once the match was won (set with IsFinished).
  bool IsCleared() const { return cleared; }
  bool IsSceneLoading() const { return isSceneLoading; }
  bool WasRewarded() const { return rewarded; }

  void GameStart();
  void OnCountDownFinish();
  void StartMove();
  void GameOver(const std::string& deadReason);
  /// Remembers who is about to kill the player, for the cause under GAME OVER.
  static void NoteKiller(const Dinosaur& victim, const Dinosaur& killer);
  /// The line under GAME OVER for a reason of death and the rival who caused it (may be empty).
  static std::string DeathCause(const std::string& deadReason, const std::string& killer);
  /// True once the end panel (ranking, coins, a new rank) is up: at once
  /// after a clear, a moment after GAME OVER. Good news waits for it.
  bool ResultsShown() const { return resultsShown; }
  /// Real seconds between GAME OVER and the end panel: the loss sinks in first.
  static constexpr float ResultsDelay = 1.2f;
  /// The slow motion at a death: its time scale and how long it holds (real seconds).
  static constexpr float SlowMotionScale = 0.3f;
  static constexpr float SlowMotionHold = 0.6f;
  void GameClear();
  void CollectStat();
  void Reward();
  void GoToNextLevel();
  void GoToHome();
  /// Stores and shows the typed name; a blank one becomes DefaultPlayerName.
  void OnSetPlayerName(const std::string& typed);
  /// The name of a player who has not typed one.
  static constexpr const char* DefaultPlayerName = "Player";
  void ReloadScene();
  /// Whole seconds left on the clock.
  float RemainTime() const;

  void Awake() override;
  void Start() override;

 private:
  void SetUpScreens();
  void OnRewardGranted();
  void EndScreens();
  void RemoveTutorial();
  /// The end panel's goals (paid with the match) and the best score.
  void ShowEndResults();
  /// The end panel and its news, GAME OVER's cause already read.
  void ShowResults();
  static engine::Sequence ResultsAfterLoss(engine::Ref<Game> self);
  static engine::Sequence SlowMotion();
  /// True when NEXT asks for a rating first: after a clear, from the third on.
  bool AsksForRating() const;
  /// The rate prompt, when due and its record allows it, then home.
  static engine::Sequence RateThenHome(engine::Ref<Game> self);
  void PayOut(int eatCount);
  void ShowCanvas(engine::Ref<engine::CanvasGroup> group);
  void HideCanvas(engine::Ref<engine::CanvasGroup> group);
  void CountUpCoins(int target);
  int PlayerEatCount() const;
  static engine::Sequence CountUp(engine::Ref<engine::Text> text, int target);

  int canStartFrame = 0;
  bool isStartWaiting = false;
  bool isMoved = false;
  bool isSceneLoading = false;
  bool cleared = false;
  bool rewarded = false;
  bool leaving = false;
  bool resultsShown = false;
  std::string killerName;
};
