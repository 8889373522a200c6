#include "game/match/Game.h"

#include <algorithm>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraExtensions.h"
#include "engine/core/Log.h"
#include "framework/ads/AdManager.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/analytics/EventKey.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/rate/RateDialog.h"
#include "framework/rate/RateManager.h"
#include "framework/stages/StageScoreManager.h"
#include "framework/user/SkinManager.h"
#include "framework/user/UserDataManager.h"
#include "framework/user/VirtualCoin.h"
#include "game/city/CityManager.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/match/CountDown.h"
#include "game/match/Easing.h"
#include "game/match/GameTimer.h"
#include "game/match/LerpUtil.h"
#include "game/presentation/PlayerTracer.h"
#include "game/progression/GameClearResult.h"
#include "game/progression/LevelManager.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/SoundManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/progression/RankManager.h"
#include "game/scene/GameScenes.h"
#include "platform/StoredSettings.h"

using Orvane::ComponentExtensions;
using Vibration = Orvane::VibrationManager::VibrationType;

namespace {
void Vibrate(Vibration type) { Orvane::VibrationManager::Instance().Vibrate(type); }
SoundManager* Sound() { return SoundManager::Find(); }
}  // namespace

// These three are static, so they outlast the Game object of a single scene; the failure streak
// counts on across reloads until a clear sets it to 0.
int Game::CurrentLevel = 0;
int Game::ContinuousFailed = 0;
int Game::ForcedStage = 0;

void Game::Awake() {
  AutoCreateSingletonComponent::Awake();
  canStartFrame = static_cast<int>(engine::Time::frameCount()) + 15;
  // The crowd noise starts silent; it swells during play.
  if (SoundManager* sound = Sound(); sound && sound->Crowd) sound->Crowd->volume = 0.0f;
  if (engine::Camera* cam = engine::Camera::main()) {
    engine::CameraExtensions::ZoomOutToAdjustWidth(*cam, {1080.0f, 1920.0f});
  }
  engine::Input::SetMultiTouchEnabled(false);
  engine::Application::SetTargetFrameRate(30);
  engine::Time::SetTimeScale(1.0f);
  SetUpScreens();
  CurrentLevel = StageOfNextLoad();
  if (levelUpCanvas) CanvasGroupExtensions::Show(*levelUpCanvas);
  Coin = Orvane::UserDataManager::Instance().GetVirtualCoin("Coin");
  Coin->RemoveAllEvent();
  if (earnedCoinText) earnedCoinText->SetText("0");
  if (playerNameField) playerNameField->SetText(platform::StoredSettings::PlayerName());
  if (SoundManager* sound = Sound()) sound->PlayMusic(sound->TitleMusic);
}

void Game::SetUpScreens() {
  for (auto* group : {&titleCanvas, &notInGameCanvas}) {
    if (*group) CanvasGroupExtensions::Show(**group);
  }
  for (auto* group : {&afterTitleCanvas, &gameCanvas, &tutorialCanvas, &gameClearCanvas, &gameOverCanvas,
                      &commonFinishCanvas, &sceneLoadingCanvas, &achievementCanvas}) {
    if (*group) CanvasGroupExtensions::Hide(**group);
  }
}

void Game::Start() {
  LevelManager::Instance()->Init();
  Orvane::SkinManager::Instance().Init();
  RankManager::Instance()->Init();
  // The first stage is a feast: meat on every meat point.
  if (CurrentLevel == 1) CityManager::Instance()->FillMeat();
}

// The fade runs as a sequence of this Game, not of the canvas; a null group is ignored.
void Game::ShowCanvas(engine::Ref<engine::CanvasGroup> group) {
  if (group) CanvasGroupExtensions::AnimShow(*group, *this);
}

void Game::HideCanvas(engine::Ref<engine::CanvasGroup> group) {
  if (group) CanvasGroupExtensions::AnimHide(*group, *this);
}

void Game::GameStart() {
  if (engine::Time::frameCount() < canStartFrame || isStartWaiting) return;
  // Stays set for the rest of the scene, so a second tap cannot start a second countdown.
  isStartWaiting = true;
  HideCanvas(titleCanvas);
  HideCanvas(notInGameCanvas);
  if (playerTracer) StartSequence(playerTracer->InitialMove());
  engine::Ref<Game> self(this);
  // The half second outlasts the 0.2 s fade of the title screens. Three numbers at 0.5 s each
  // follow, so play begins about 2 s after the tap.
  ComponentExtensions::DoAfterSeconds(*this, 0.5f, [self] {
    if (!self) return;
    if (self->tutorialCanvas) CanvasGroupExtensions::Show(*self->tutorialCanvas);
    if (self->afterTitleCanvas) CanvasGroupExtensions::Show(*self->afterTitleCanvas);
    self->ShowCanvas(self->gameCanvas);
    if (self->countDown) {
      self->countDown->CountDownStart(3, "GO!", 0.5f, [self] {
        if (self) self->OnCountDownFinish();
      });
    }
  });
  // The stage counts as started at the tap, before the countdown has run.
  if (RecordsStages()) Orvane::StageScoreManager::Default().StartStage(CurrentLevel);
}

void Game::OnCountDownFinish() {
  Vibrate(Vibration::ImpactMedium);
  if (gameTimer) gameTimer->GameStart();
  if (SoundManager* sound = Sound()) {
    SoundManager::Play(sound->Dinosaur);
    SoundManager::Play(sound->Crowd);
    sound->PlayMusic(sound->MatchMusic);
  }
  ComponentExtensions::DoAfterSeconds(*this, 0.5f, [] {
    if (SoundManager* sound = Sound()) sound->CrowdShout();
  });
  IsStarted = true;
}

// Player calls this on each steering frame, so it has to be cheap and harmless to repeat.
void Game::StartMove() {
  if (IsStarted) RemoveTutorial();
}

// isMoved makes this a one-time step. EndScreens calls it too, so the tutorial also goes when the
// player never moved.
void Game::RemoveTutorial() {
  if (isMoved) return;
  isMoved = true;
  if (tutorialCanvas) engine::Object::Destroy(&tutorialCanvas->gameObject());
}

int Game::PlayerEatCount() const {
  DinosaurManager* manager = DinosaurManager::Instance();
  Dinosaur* player = manager ? manager->Player() : nullptr;
  return player ? player->eatCount : 0;
}

void Game::EndScreens() {
  if (gameCanvas) CanvasGroupExtensions::Hide(*gameCanvas);
  if (notInGameCanvas) CanvasGroupExtensions::Show(*notInGameCanvas);
  RemoveTutorial();
}

void Game::PayOut(int eatCount) {
  platform::StoredSettings::SetKills(eatCount);
  earnedCoin = eatCount / 2;
  // The game was counted a moment ago, so the goals it reached are known;
  // they pay with the match, in one sum, so the counter counts up once.
  ProgressManager* progress = ProgressManager::Instance();
  achievementCoins = progress ? progress->EarnedGold() : 0;
  if (Coin) Coin->EarnVirtualCoin(earnedCoin + achievementCoins);
  // The record was saved as the game was counted, before the coins came in;
  // save again, or a player who quits now would lose this match's coins.
  Orvane::UserDataManager::Instance().SaveData();
}

void Game::ShowEndResults() {
  // The goals the match reached (paid with it) go on the end panel.
  if (ProgressManager* progress = ProgressManager::Instance()) progress->ShowGameResult(nullptr);
  if (bestScoreText) bestScoreText->SetText(std::to_string(Orvane::UserDataManager::Instance().GetBestScore()));
}

bool Game::AsksForRating() const {
  // A player who has cleared a few stages likes the game enough to be asked;
  // every clear moves a player on, so the highest cleared stage counts them.
  return cleared && Orvane::StageScoreManager::Default().MaxClearStageID() >= ClearsBeforeRating;
}

void Game::GameOver(const std::string& deadReason) {
  if (IsFinished) return;
  IsFinished = true;
  ContinuousFailed += 1;
  Vibrate(Vibration::ImpactHeavy);
  if (SoundManager* sound = Sound()) {
    sound->StopMatchLoops();
    SoundManager::Play(sound->Fail);
  }
  int eatCount = PlayerEatCount();
  RankManager::Instance()->EarnExp(eatCount);
  RecordEnding(false, eatCount);
  EndScreens();
  PayOut(eatCount);
  if (earnedCoinText) earnedCoinText->SetText(std::to_string(earnedCoin));
  if (gameClearResult) gameClearResult->Init();
  if (deadCauseText) deadCauseText->SetText(DeathCause(deadReason, killerName));
  // A closing countdown still running goes on unseen (its end clears nothing now).
  if (countDown && countDown->countDownText) countDown->countDownText->SetText("");
  ShowCanvas(gameOverCanvas);
  StartSequence(SlowMotion());
  StartSequence(ResultsAfterLoss(this));
  Stat.DeadReason = deadReason;
  CollectStat();
}

engine::Sequence Game::ResultsAfterLoss(engine::Ref<Game> self) {
  co_await engine::SecondsRealtime{ResultsDelay};
  if (self) self->ShowResults();
}

engine::Sequence Game::SlowMotion() {
  // The fall plays slowly for a breath, then the world catches up again.
  engine::Time::SetTimeScale(SlowMotionScale);
  co_await engine::SecondsRealtime{SlowMotionHold};
  constexpr float kCatchUp = 0.4f;
  for (float t = 0.0f; t < kCatchUp; t += engine::Time::unscaledDeltaTime()) {
    engine::Time::SetTimeScale(SlowMotionScale + (1.0f - SlowMotionScale) * t / kCatchUp);
    co_await engine::NextFrame{};
  }
  engine::Time::SetTimeScale(1.0f);
}

void Game::ShowResults() {
  if (resultsShown || leaving) return;
  resultsShown = true;
  ShowEndResults();
  ShowCanvas(commonFinishCanvas);
}

void Game::NoteKiller(const Dinosaur& victim, const Dinosaur& killer) {
  if (!victim.IsPlayer || victim.IsDead() || !Exists()) return;
  Instance()->killerName = killer.PlayerName();
}

std::string Game::DeathCause(const std::string& deadReason, const std::string& killer) {
  if (deadReason == "Meteor") return "Hit by a meteor";
  if (killer.empty()) return "Eaten by a rival";
  return "Eaten by " + killer;
}

void Game::GameClear() {
  if (IsFinished) return;
  IsFinished = true;
  cleared = true;
  ContinuousFailed = 0;
  EndScreens();
  if (SoundManager* sound = Sound()) {
    sound->StopMatchLoops();
    SoundManager::Play(sound->Finish);
  }
  Vibrate(Vibration::NotificationSuccess);
  int eatCount = PlayerEatCount();
  RankManager::Instance()->EarnExp(eatCount);
  RecordEnding(true, eatCount);
  PayOut(eatCount);
  CountUpCoins(earnedCoin);
  if (gameClearResult) gameClearResult->Init();
  ShowCanvas(gameClearCanvas);
  ShowResults();
  CollectStat();
}

void Game::CollectStat() {
  Stat.PlayTime = gameTimer ? gameTimer->PlayTime() : 0;
  using Orvane::Analytics::EventKey;
  static const EventKey<int, int, int, int, int, int, int, int, std::optional<std::string>, std::string> key(
      "GameStatistics", "EatHuman", "EatRainbowHuman", "EatDinosaur", "EatMeat", "DestroyBuilding", "DestroyCar",
      "Rank", "PlayTime", "DeadReason", "UsingSkinName");
  // A clear has no reason of death: the services receive null, not an empty text.
  Orvane::Analytics::AnalyticsManager::Instance().SendEvent(
      key, Stat.EatHuman, Stat.EatRainbowHuman, Stat.EatDinosaur, Stat.EatMeat, Stat.DestroyBuilding,
      Stat.DestroyCar, Stat.Rank, Stat.PlayTime, Stat.DeadReason, Stat.UsingSkinName);
}

void Game::CountUpCoins(int target) {
  if (earnedCoinText) StartSequence(CountUp(earnedCoinText, target));
}

// Counts from the number now on screen, so a reward goes on from the coins already shown: from 3
// to 9 the text passes 6 at the halfway point.
engine::Sequence Game::CountUp(engine::Ref<engine::Text> text, int target) {
  int start = 0;
  try {
    // stoi throws on text without a leading number, an empty one included; the count then starts
    // at 0.
    start = text ? std::stoi(text->text()) : 0;
  } catch (const std::exception&) {
    start = 0;
  }
  co_await LerpUtil::LerpSignInOut(0.5f, [text, start, target](float p) {
    float value = static_cast<float>(start) + static_cast<float>(target - start) * p;
    if (text) text->SetText(std::to_string(static_cast<int>(std::trunc(value))));
  });
  // Writes the exact target, as the float steps above cannot hold every large whole number.
  if (text) text->SetText(std::to_string(target));
}

void Game::Reward() {
  engine::Ref<Game> self(this);
  Orvane::Ads::AdManager::Instance().ShowRewardBasedVideo(
      [self](const std::optional<Orvane::Ads::AdReward>&) {
        if (self) self->OnRewardGranted();
      },
      [](Orvane::Ads::AdManager::Error error) {
        // The coins stay as they are; the log says which gate stopped the video.
        engine::Log::Warning(std::string("The rewarded video was not shown: ") + Orvane::Ads::AdManager::ToString(error));
      });
  // The offer goes away at once, and stays away if the video fails.
  if (rewardCoinButton) rewardCoinButton->gameObject().SetActive(false);
  if (rewardLoadingIcon) rewardLoadingIcon->SetActive(false);
}

// PayOut has already paid the match's coins once, so twice as many are added for a total of three
// times: 10 earned, 20 more here, and the text counts up to 30.
void Game::OnRewardGranted() {
  rewarded = true;
  static const Orvane::Analytics::EventKey<> key("RewardCoin");
  Orvane::Analytics::AnalyticsManager::Instance().SendEvent(key);
  CountUpCoins(earnedCoin * 3);
  if (Coin) Coin->EarnVirtualCoin(earnedCoin * 2);
  Orvane::UserDataManager::Instance().SaveData();
  if (SoundManager* sound = Sound()) SoundManager::Play(sound->Coin);
}

void Game::GoToNextLevel() {
  // One NEXT: the end panel already showed the goals, so it leaves for home.
  if (!IsFinished || leaving) return;
  leaving = true;
  if (gameClearCanvas && gameClearCanvas->alpha > 0.5f) HideCanvas(gameClearCanvas);
  else HideCanvas(gameOverCanvas);
  HideCanvas(commonFinishCanvas);
  StartSequence(RateThenHome(this));
}

engine::Sequence Game::RateThenHome(engine::Ref<Game> self) {
  // The reward screen is done with by now; only then may the prompt come.
  auto& rate = Orvane::Store::Rate::RateManager::Instance();
  if (self && self->AsksForRating() && rate.ShowRateDialog()) {
    engine::Ref<Orvane::Store::Rate::RateDialog> dialog(rate.GetDialog());
    co_await engine::Until{[dialog] { return !dialog || !dialog->gameObject().activeInHierarchy(); }};
  }
  if (self) self->GoToHome();
}

void Game::GoToHome() {
  // Shown without a fade, and the ad is requested a frame later, which gives the loading screen
  // time to appear.
  if (sceneLoadingCanvas) CanvasGroupExtensions::Show(*sceneLoadingCanvas);
  isSceneLoading = true;
  engine::Ref<Game> self(this);
  // Shown or not, the interstitial ends in the reload.
  ComponentExtensions::DoOnNextFrame(*this, [self] {
    auto reload = [self] {
      if (self) self->ReloadScene();
    };
    Orvane::Ads::AdManager::Instance().ShowInterstitial(reload, [reload](Orvane::Ads::AdManager::Error) { reload(); });
  });
}

void Game::ReloadScene() {
  isSceneLoading = true;
  engine::SceneManager::LoadScene(GameScenes::MainSceneName);
}

void Game::OnSetPlayerName(const std::string& typed) {
  // An emptied field keeps the default name: a nameless dinosaur would show
  // a bare level and read as nobody's.
  const bool blank = typed.find_first_not_of(" \t\r\n") == std::string::npos;
  // Typed text is stored as it is, with outer spaces kept; just a name made up wholly of blanks is
  // replaced.
  const std::string name = blank ? std::string(DefaultPlayerName) : typed;
  if (blank && playerNameField) playerNameField->SetText(name);
  static const Orvane::Analytics::EventKey<std::string> key("SetPlayerName", "PlayerName");
  Orvane::Analytics::AnalyticsManager::Instance().SendEvent(key, name);
  platform::StoredSettings::SetPlayerName(name);
  if (DinosaurManager* manager = DinosaurManager::Instance()) {
    if (Dinosaur* player = manager->Player()) player->SetPlayerName(name);
  }
}

// A forced stage leaves the stage records alone, while coins, experience and the failure streak
// still count.
bool Game::RecordsStages() { return ForcedStage <= 0; }

void Game::RecordEnding(bool clear, int eatCount) {
  if (!RecordsStages()) return;
  Orvane::StageScoreManager& stages = Orvane::StageScoreManager::Default();
  // The match is counted once, with its score; the stage record keeps its own counts only.
  stages.SetCoorperateWithUserDataManager(false);
  if (clear) stages.Success(CurrentLevel, static_cast<int64_t>(eatCount), 0);
  else stages.Fail(CurrentLevel);
  Orvane::UserDataManager& user = Orvane::UserDataManager::Instance();
  user.RegisterScore(eatCount, 0);
  // The stage record said so while it counted the games; now the count is the score's.
  if (user.GetTotalGames() == 10) {
    Orvane::Analytics::AnalyticsManager::Instance().SendEvent(Orvane::Analytics::DefaultEventKeys::Play10TimesKey());
  }
}

int Game::StageOfNextLoad() {
  if (ForcedStage > 0) return ForcedStage;
  return std::min(Orvane::StageScoreManager::Default().MaxClearStageID() + 1, Orvane::StageScoreManager::MaxStageId);
}

float Game::RemainTime() const { return gameTimer ? gameTimer->RemainTime() : 0.0f; }
