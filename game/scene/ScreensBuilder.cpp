#include "game/scene/ScreensBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/BlinkText.h"
#include "game/match/CountDown.h"
#include "game/match/GameStartButton.h"
#include "game/match/GameTimer.h"
#include "game/presentation/ModalPanel.h"
#include "game/presentation/OrientationLayout.h"
#include "game/presentation/SaveFailureNotice.h"
#include "game/presentation/StageLabel.h"
#include "game/progression/TutorialFinger.h"
#include "game/scene/TutorialArt.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kGold = Color::FromBytes(255, 206, 64);
const Color kGreen = Color::FromBytes(64, 196, 96);
const Color kOrange = Color::FromBytes(255, 140, 50);
const Color kShade = Color(0.05f, 0.07f, 0.12f, 0.55f);
const Color kPanel = Color(0.05f, 0.07f, 0.12f, 0.92f);

// The end banners, the end panel and the loading curtain cover the city:
// the world's markers and labels keep off them. Only NEXT moves on from
// them, so the back key leaves them alone.
void CoversWorld(engine::CanvasGroup& group) { group.gameObject().AddComponent<ModalPanel>(); }

// Needs s.layout to be set already, and has to run before BuildInMatch, which hangs the upgrade
// screen from the title.
void BuildTitle(Transform& hud, MatchScreens& s) {
  s.title = UiFactory::Screen(hud, "TitleCanvas");
  Transform& t = s.title->transform();
  auto* logo = UiFactory::WorldLabel(t, "Logo", "CHOMP\nCITY", {0.5f, 1.0f}, {0, -420}, {1000, 420}, 170, kGold);
  logo->outlineWidth = 10.0f;
  s.startButton = UiFactory::Button(t, "GameStartButton", "START", {0.5f, 0.0f}, {0, 300}, {560, 170}, kGreen);
  s.gameStartButton = s.startButton->gameObject().AddComponent<GameStartButton>();
  // The start button component gets the button's transform, so it acts on the same object it sits
  // on.
  s.gameStartButton->startButton = &s.startButton->transform();
  s.nameField = UiFactory::NameField(t, "PlayerNameField", {0.5f, 0.0f}, {0, 490}, {620, 110});
  engine::Text* hint = UiFactory::WorldLabel(t, "TapHint", "tap START to play", {0.5f, 0.0f}, {0, 170}, {800, 80}, 48);
  hint->gameObject().AddComponent<BlinkText>()->min = 0.35f;
  // A wide window: the logo on the left, name and start on the right, the
  // dinosaur free in the middle.
  s.layout->Add(*logo->rectTransform(), {0.22f, 0.5f}, {0, 230}, 0.6f);
  // The cast is unchecked: it relies on UI objects having a RectTransform as their transform. Name
  // field and button share the anchor 0.78 and differ in height, so they stay stacked on the
  // right.
  s.layout->Add(static_cast<engine::RectTransform&>(s.nameField->transform()), {0.78f, 0.5f}, {0, 170});
  s.layout->Add(static_cast<engine::RectTransform&>(s.startButton->transform()), {0.78f, 0.5f}, {0, -20});
  s.layout->Add(*hint->rectTransform(), {0.78f, 0.5f}, {0, -170});
}

// Builds the screens around play itself. Stage label, clock and score go under their screens and
// so show and hide with them, while the countdown hangs from the HUD directly.
void BuildInMatch(Transform& hud, MatchScreens& s) {
  s.notInGame = UiFactory::Screen(hud, "NotInGameCanvas");
  // The upgrade panel belongs to the title and fades away with it at start.
  s.levelUp = UiFactory::Screen(s.title->transform(), "LevelUpCanvas");
  s.afterTitle = UiFactory::Screen(hud, "AfterTitleCanvas");
  s.stageText = UiFactory::WorldLabel(s.afterTitle->transform(), "StageText", "STAGE 1", {0.5f, 1.0f}, {0, -250},
                                      {600, 80}, 56);
  // The component sits on the text object it writes to, as the timer does on the clock below.
  s.stageText->gameObject().AddComponent<StageLabel>()->text = s.stageText;
  s.game = UiFactory::Screen(hud, "GameCanvas");
  Transform& g = s.game->transform();
  UiFactory::Panel(g, "ClockBack", {0.5f, 1.0f}, {0, -120}, {340, 120}, kShade);
  auto* clock = UiFactory::WorldLabel(g, "TimeText", "01:00", {0.5f, 1.0f}, {0, -120}, {340, 120}, 84);
  s.timer = clock->gameObject().AddComponent<GameTimer>();
  s.timer->timeText = clock;
  s.scoreText = UiFactory::WorldLabel(g, "ScoreText", "0", {0.0f, 1.0f}, {170, -120}, {280, 110}, 76, kGold);
  UiFactory::Panel(g, "LevelGaugeBack", {0.5f, 1.0f}, {0, -215}, {520, 28}, kShade);
  // The gauge lies exactly over its back, with the same anchor, offset and size. Filled
  // horizontally from 0, it starts out empty and uncovers the back's dark strip; change both
  // panels together or they drift apart.
  s.levelGauge = UiFactory::Panel(g, "LevelGauge", {0.5f, 1.0f}, {0, -215}, {520, 28}, kGold, false);
  s.levelGauge->type = engine::ImageType::Filled;
  s.levelGauge->fillMethod = engine::FillMethod::Horizontal;
  s.levelGauge->SetFillAmount(0.0f);

  // The numbers stand in the upper part of the screen, clear of the player
  // in the middle and of its label.
  engine::RectTransform* countRect = UiFactory::Rect(hud, "CountDown", {0.5f, 1.0f}, {0, -520}, {700, 400});
  // Slightly larger than the 700 by 400 countdown area, so the glow reaches past the digits. It
  // starts switched off and is handed to CountDown together with the text.
  auto* glow = UiFactory::Panel(*countRect, "Backlight", {0.5f, 0.5f}, {0, 0}, {760, 420},
                                Color(1, 0.95f, 0.6f, 1), false);
  glow->sprite = engine::Sprite::Create(engine::TextureGenerator::Circle(128, 0.6f));
  glow->raycastTarget = false;
  glow->gameObject().SetActive(false);
  auto* countText = UiFactory::WorldLabel(*countRect, "CountDownText", "", {0.5f, 0.5f}, {0, 0}, {700, 400}, 220);
  countText->outlineWidth = 9.0f;
  s.countDown = countRect->gameObject().AddComponent<CountDown>();
  s.countDown->countDownText = countText;
  s.countDown->backlightImage = glow;
  // Registering the parent moves glow and digits as one, so neither needs an entry of its own.
  s.layout->Add(*countRect, {0.2f, 0.5f}, {0, 40}, 0.8f);
}

void BuildTutorial(Transform& hud, MatchScreens& s) {
  s.tutorial = UiFactory::Screen(hud, "TutorialCanvas");
  Transform& t = s.tutorial->transform();
  engine::Text* hint = UiFactory::WorldLabel(t, "Hint", "DRAG TO MOVE", {0.5f, 0.0f}, {0, 520}, {900, 110}, 80);
  auto* center = UiFactory::Rect(t, "Center", {0.5f, 0.0f}, {0, 330}, {10, 10});
  auto* right = UiFactory::Rect(t, "Right", {0.5f, 0.0f}, {180, 330}, {10, 10});
  // A wide window has little height below the dinosaur: the hint goes to the right.
  s.layout->Add(*hint->rectTransform(), {0.78f, 0.5f}, {0, 150});
  s.layout->Add(*center, {0.78f, 0.5f}, {-90, -40});
  s.layout->Add(*right, {0.78f, 0.5f}, {90, -40});
  // A hand that drags, its fingertip on the point it moves, with a
  // pressed ring under the tip.
  auto* finger = UiFactory::Panel(t, "Finger", {0.5f, 0.0f}, {0, 330}, {150, 244}, Color::white(), false);
  finger->sprite = TutorialArt::Finger();
  finger->raycastTarget = false;
  finger->rectTransform()->SetPivot(TutorialArt::Fingertip());
  finger->rectTransform()->SetAnchoredPosition({0, 330});
  auto* press = UiFactory::Panel(*finger->rectTransform(), "Press", TutorialArt::Fingertip(), {0, 0}, {96, 96},
                                 Color(1, 1, 1, 0.55f), false);
  press->sprite = engine::Sprite::Create(engine::TextureGenerator::Ring(128, 0.22f));
  press->raycastTarget = false;
  auto* tf = t.gameObject().AddComponent<TutorialFinger>();
  tf->finger = &finger->transform();
  tf->center = center;
  tf->right = right;
}

void BuildRewardOffer(Transform& f, MatchScreens& s) {
  s.rewardButton = UiFactory::Button(f, "RewardCoinButton", "x3 COINS", {0.5f, 0.5f}, {-215, -680}, {410, 130}, kOrange);
  // The caption stands between the video mark and the spinner.
  if (auto* caption = static_cast<engine::RectTransform*>(s.rewardButton->transform().Find("Caption"))) {
    caption->SetAnchoredPosition({10, 0});
    caption->SetSizeDelta({250, 130});
    if (auto* text = caption->gameObject().GetComponent<engine::Text>()) text->fontSize = 48;
  }
  // The video mark on the offer says "watch a video" at a glance.
  auto* videoMark = UiFactory::Panel(s.rewardButton->transform(), "RewardVideoMark", {0.0f, 0.5f}, {56, 0},
                                     {72, 72}, Color::white(), false);
  videoMark->sprite = engine::Sprite::Create(engine::TextureGenerator::VideoMark(128));
  videoMark->raycastTarget = false;
  // The spinner on its other end turns while no video is ready yet.
  s.loadingImage = UiFactory::Panel(s.rewardButton->transform(), "RewardLoadingIcon", {1.0f, 0.5f}, {-44, 0},
                                    {52, 52}, Color::white(), false);
  s.loadingImage->sprite = engine::Sprite::Create(engine::TextureGenerator::Ring(64, 0.35f));
  s.loadingImage->raycastTarget = false;
  // Three quarters of a ring: turning, it plainly spins.
  s.loadingImage->type = engine::ImageType::Filled;
  s.loadingImage->fillMethod = engine::FillMethod::Radial360;
  s.loadingImage->SetFillAmount(0.75f);
  s.rewardLoadingIcon = &s.loadingImage->gameObject();
}

// One end screen for both outcomes: the ranking, this match's coins beside
// the best score, a new rank, the goals reached, the offer and NEXT.
void BuildFinish(Transform& hud, MatchScreens& s) {
  s.gameClear = UiFactory::Screen(hud, "GameClearCanvas");
  engine::Text* clear = UiFactory::WorldLabel(s.gameClear->transform(), "ClearBanner", "CLEAR!", {0.5f, 1.0f},
                                              {0, -400}, {1000, 220}, 180, kGold);
  s.gameOver = UiFactory::Screen(hud, "GameOverCanvas");
  engine::Text* over = UiFactory::WorldLabel(s.gameOver->transform(), "OverBanner", "GAME OVER", {0.5f, 1.0f},
                                             {0, -400}, {1040, 220}, 128, Color::FromBytes(255, 96, 96));
  // What ended the match, under the banner and moved with it.
  // Between the banner and the end panel that comes up under it a moment later.
  s.deadCauseText = UiFactory::WorldLabel(over->transform(), "DeadCause", "", {0.5f, 0.0f}, {0, 10}, {1040, 64}, 52);
  s.commonFinish = UiFactory::Screen(hud, "CommonFinishCanvas");
  // The end panel is one portrait-sized block, so a wide window can shrink
  // it beside the banner whole.
  s.resultArea = UiFactory::Rect(s.commonFinish->transform(), "ResultArea", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  Transform& f = *s.resultArea;
  // Dark enough that white and gold text read on it over the brightest street.
  UiFactory::Panel(f, "ResultPanel", {0.5f, 0.5f}, {0, -175}, {900, 1190}, kPanel);
  UiFactory::Label(f, "EarnedTitle", "COINS", {0.5f, 0.5f}, {-215, -20}, {380, 56}, 44);
  s.earnedCoinText = UiFactory::Label(f, "EarnedCoinText", "0", {0.5f, 0.5f}, {-215, -85}, {380, 90}, 88, kGold);
  UiFactory::Label(f, "BestTitle", "BEST", {0.5f, 0.5f}, {215, -20}, {380, 56}, 44);
  s.bestScoreText = UiFactory::Label(f, "BestScoreText", "0", {0.5f, 0.5f}, {215, -85}, {380, 90}, 88);
  s.rankUpArea = UiFactory::Rect(f, "RankUpArea", {0.5f, 0.5f}, {0, -180}, {860, 84});
  s.achievement = UiFactory::Screen(f, "AchievementCanvas");
  BuildRewardOffer(f, s);
  s.nextButton = UiFactory::Button(f, "NextButton", "NEXT", {0.5f, 0.5f}, {215, -680}, {410, 130}, kGreen);
  for (engine::CanvasGroup* group : {s.gameClear.Get(), s.gameOver.Get(), s.commonFinish.Get()}) CoversWorld(*group);
  s.layout->Add(*clear->rectTransform(), {0.27f, 0.5f}, {0, 120}, 0.7f);
  s.layout->Add(*over->rectTransform(), {0.27f, 0.5f}, {0, 120}, 0.7f);
  s.layout->Add(*s.resultArea, {0.68f, 0.5f}, {0, 0}, 0.48f);
}

// Above every screen, so that it shows whichever screen is up when saving fails.
void BuildSaveFailureNotice() {
  // Sorting order 150 puts the notice over the loading canvas at 100 as well as the HUD at 0.
  engine::GameObject* canvas = UiFactory::Canvas("SaveNoticeCanvas", 150);
  // The component sits on the canvas and not on the panel, so switching the panel off doesn't
  // switch off the component that controls it.
  auto* notice = canvas->AddComponent<SaveFailureNotice>();
  engine::Image* panel = UiFactory::Panel(canvas->transform(), "SaveNotice", {0.5f, 0.0f}, {0, 120}, {900, 150},
                                          Color(0.55f, 0.1f, 0.08f, 0.9f));
  // The notice lets taps through, so the buttons beneath it keep working while it shows.
  panel->raycastTarget = false;
  UiFactory::Label(panel->transform(), "SaveNoticeText", "Progress can't be saved right now.\nYou can keep playing.",
                   {0.5f, 0.5f}, {0, 0}, {860, 130}, 44);
  notice->panel = &panel->gameObject();
}

}  // namespace

MatchScreens ScreensBuilder::Build() {
  MatchScreens s;
  engine::GameObject* hud = UiFactory::Canvas("HudCanvas", 0);
  Transform& h = hud->transform();
  s.layout = hud->AddComponent<OrientationLayout>();
  BuildTitle(h, s);
  BuildInMatch(h, s);
  BuildTutorial(h, s);
  BuildFinish(h, s);
  engine::GameObject* loading = UiFactory::Canvas("LoadingCanvas", 100);
  s.sceneLoading = UiFactory::Screen(loading->transform(), "SceneLoadingCanvas");
  UiFactory::Panel(s.sceneLoading->transform(), "Curtain", {0.5f, 0.5f}, {0, 0}, {4000, 4000},
                   Color::FromBytes(24, 30, 44), false);
  CoversWorld(*s.sceneLoading);
  UiFactory::Label(s.sceneLoading->transform(), "LoadingText", "Loading...", {0.5f, 0.5f}, {0, 0}, {800, 120}, 80);
  BuildSaveFailureNotice();
  return s;
}
