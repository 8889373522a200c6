/*
 * Assembles the whole "Main" scene in one call and then switches it on. Build first creates the
 * camera, light, city and managers, then the screens, then the dinosaurs, keeping most of them
 * inactive. The Wire helpers and BindButtons copy references between the managers and the screens
 * during that time, so a component finds its fields filled when it wakes. The last part of Build
 * activates the groups in a fixed order, which is as much a part of the wiring as the assignments.
 * A new manager belongs on the inactive "Managers" object, with its fields set before that
 * wake-up.
 */
#include "game/scene/MainSceneBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "framework/remoteconfig/RemoteConfigManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/city/BuildingManager.h"
#include "game/city/CityManager.h"
#include "game/city/HumanMaker.h"
#include "game/city/MeteorManager.h"
#include "game/dinosaurs/Crown.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/dinosaurs/DinosaurManager.h"
#include "game/match/StageTable.h"
#include "game/match/BackgroundPause.h"
#include "game/presentation/LabelLayout.h"
#include "game/match/Game.h"
#include "game/match/TitleHint.h"
#include "game/match/GameStartButton.h"
#include "game/presentation/Effector.h"
#include "game/presentation/PeriodicShake.h"
#include "game/presentation/PlayerCircleViewer.h"
#include "game/presentation/PlayerTracer.h"
#include "game/progression/GameClearResult.h"
#include "game/progression/SoundManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/RankManager.h"
#include "game/progression/RewardLoadingIcon.h"
#include "game/scene/CityBuilder.h"
#include "game/scene/CityLayout.h"
#include "framework/user/SkinManager.h"
#include "game/progression/AchievementViewer.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/SkinSelector.h"
#include "game/scene/AchievementListBuilder.h"
#include "game/scene/CrowdTemplate.h"
#include "game/scene/DinosaurLooks.h"
#include "game/scene/CrownTemplate.h"
#include "game/presentation/OrientationLayout.h"
#include "game/scene/DinosaurTemplate.h"
#include "game/scene/SkinScreenBuilder.h"
#include "game/scene/EffectTemplates.h"
#include "game/scene/CrossPromotionBuilder.h"
#include "game/scene/FeedbackScreensBuilder.h"
#include "game/scene/GameLayers.h"
#include "game/scene/HpGaugeTemplate.h"
#include "game/scene/MeatTemplate.h"
#include "game/scene/MeteorTemplate.h"
#include "game/scene/ZakoTemplate.h"
#include "game/scene/ProgressionScreensBuilder.h"
#include "game/scene/ScreensBuilder.h"
#include "game/scene/SoundBuilder.h"

using engine::GameObject;
using engine::Ref;

namespace {


PlayerTracer* BuildCamera() {
  // The rig is what a meteor jolts; the camera inside it follows the player.
  GameObject* rig = GameObject::Create("CameraRig");
  GameObject* go = GameObject::Create("Main Camera", &rig->transform());
  // Switched off before any component is added, so the tracer does not wake until Build has given
  // it a player to follow.
  go->SetActive(false);
  go->SetTag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  cam->fieldOfView = 55.0f;
  cam->nearClipPlane = 0.5f;
  cam->farClipPlane = 600.0f;
  cam->backgroundColor = engine::Color::FromBytes(150, 206, 240);
  auto* tracer = go->AddComponent<PlayerTracer>();
  // What stands between the camera and the player turns see-through.
  // A hiding building keeps its own look at a quarter of its strength: one veil,
  // its near walls only, so its shape still reads over what it hid.
  tracer->transparent = engine::Material::Create(engine::Color(1, 1, 1, 0.25f));
  tracer->transparent->transparent = true;
  go->AddComponent<PeriodicShake>();
  return tracer;
}

// Build passes the returned light to CityManager.
engine::Light* BuildLight() {
  GameObject* go = GameObject::Create("Directional Light");
  go->transform().SetEulerAngles({52, -35, 0});
  return go->AddComponent<engine::Light>();
}

// Copies references only and creates nothing. It has to run after ScreensBuilder has made the
// screens and before "Managers" wakes, since Game lives on that object.
void WireGame(Game& game, const MatchScreens& s, PlayerTracer* tracer) {
  game.titleCanvas = s.title;
  game.afterTitleCanvas = s.afterTitle;
  game.tutorialCanvas = s.tutorial;
  game.gameCanvas = s.game;
  game.notInGameCanvas = s.notInGame;
  game.sceneLoadingCanvas = s.sceneLoading;
  game.gameClearCanvas = s.gameClear;
  game.gameOverCanvas = s.gameOver;
  game.deadCauseText = s.deadCauseText;
  game.commonFinishCanvas = s.commonFinish;
  game.levelUpCanvas = s.levelUp;
  game.achievementCanvas = s.achievement;
  game.gameTimer = s.timer;
  game.countDown = s.countDown;
  game.earnedCoinText = s.earnedCoinText;
  game.bestScoreText = s.bestScoreText;
  game.rewardCoinButton = s.rewardButton;
  game.rewardLoadingIcon = s.rewardLoadingIcon;
  game.playerNameField = s.nameField;
  game.playerTracer = tracer;
}

void WireProgression(Game& game, LevelManager& levels, RankManager& ranks, const MatchScreens& s) {
  // The panel made here is looked up by its name just below. If the name changes on one side only,
  // the lookup's null check skips the wide-window placing without any error.
  ProgressionScreensBuilder::BuildUpgradePanel(s.levelUp->transform(), levels);
  // A wide window: the upgrades go under the logo on the left.
  if (auto* panel = static_cast<engine::RectTransform*>(s.levelUp->transform().Find("UpgradePanel"))) {
    s.layout->Add(*panel, {0.22f, 0.5f}, {0, -200}, 0.75f);
  }
  ProgressionScreensBuilder::BuildRank(s.notInGame->transform(), *s.rankUpArea, ranks);
  game.gameClearResult = ProgressionScreensBuilder::BuildResults(*s.resultArea);
  // The component goes on the same object that WireGame gives to Game as rewardLoadingIcon, so
  // switching that object on or off also governs the spinner.
  auto* spinner = s.rewardLoadingIcon->AddComponent<RewardLoadingIcon>();
  spinner->image = s.loadingImage;
}

// The handlers outlive this call and the screens struct, which is a local of Build. They therefore
// capture Refs by value, never s itself, and check them on each click.
void BindButtons(const MatchScreens& s, Ref<Game> game) {
  Ref<GameStartButton> start = s.gameStartButton;
  // START goes through GameStartButton, unlike the other two buttons, which call Game directly.
  s.startButton->onClick.Add([start] {
    if (start) start->Tap();
  });
  s.rewardButton->onClick.Add([game] {
    if (game) game->Reward();
  });
  s.nextButton->onClick.Add([game] {
    if (game) game->GoToNextLevel();
  });
  s.nameField->onEndEdit.Add([game](const std::string& name) {
    if (game) game->OnSetPlayerName(name);
  });
}

void WireProgress(ProgressManager& progress, const MatchScreens& s) {
  progress.viewer = AchievementListBuilder::Build(*s.achievement, {0, -225});
  // The selector has to exist first: the open button and the dialog parent below both refer to it.
  SkinSelector* selector = SkinScreenBuilder::Build();
  engine::Button* skins = SkinScreenBuilder::AddOpenButton(s.title->transform(), *selector);
  // A wide window: SKINS beside SETTINGS between the coins and the name, off the upgrades.
  s.layout->Add(*skins->targetGraphic->rectTransform(), {0.78f, 0.5f}, {-130, 310});
  progress.unlockSkinDialog = SkinScreenBuilder::EggDialogTemplate();
  // Egg dialogs get the skin screen as their parent, not the title or the match canvas.
  progress.dialogParent = &selector->transform();
  // The egg skins are the catalogue's skins that an achievement unlocks.
  for (const auto& group : Orvane::SkinManager::Instance().skinGroups) {
    for (const auto& skin : group->Skins) {
      // Skins without an achievement are passed over. The list follows the order of the groups and
      // of the skins within them, one entry for each skin that has an achievement.
      if (skin->Achievement) progress.RewardAchievements.push_back(skin->Achievement);
    }
  }
}

// The player's body, so that no bot is mistaken for the player.
size_t PlayerBodyIndex(const DinosaurSkins& skins) {
  // Finds the selected body among the dinosaur skins by comparing material pointers, not names or
  // colours. This works only while the catalogue and DinosaurSkins share the same material
  // objects; an equal copy would not match. With no selected body, a skin object of another type
  // or no match, the answer is 0, so 0 does not prove that a match was found.
  const auto body = Orvane::SkinManager::Instance().GetSelectedSkin("Body");
  const auto* look = body ? dynamic_cast<const DinosaurLook*>(body->Obj.get()) : nullptr;
  for (size_t i = 0; look && i < skins.materials.size(); ++i) {
    if (skins.materials[i] == look->material) return i;
  }
  return 0;
}

}  // namespace

void MainSceneBuilder::Build(engine::Scene&) {
  // The layer matrix is set before anything with a collider is built.
  GameLayers::Configure();
  // Has to come before WireProgress and PlayerBodyIndex, which read skins from SkinManager and
  // expect their objects to be DinosaurLook.
  DinosaurLooks::InstallAsSkinSource();
  // A manager kept from an earlier load answers for this one; the copy
  // built here then removes itself as it wakes.
  SoundManager* sound = SoundBuilder::Build();
  PlayerTracer* tracer = BuildCamera();
  engine::Light* light = BuildLight();
  // The same layout builds the city and sets walkLimit below, so the walking range follows the
  // city's size.
  const CityLayout layout = CityLayout::LoadMain();
  GameObject* city = CityBuilder::Build(layout);

  GameObject* managers = GameObject::Create("Managers");
  // Kept off while components are added and wired. Otherwise each would wake as it was added,
  // before the screens and dinosaurs it refers to exist.
  managers->SetActive(false);
  auto* cityManager = managers->AddComponent<CityManager>();
  cityManager->light = light;
  cityManager->rotateTargets = {city};
  cityManager->walkLimit = layout.halfExtent;
  // The prefabs here are functions, not stored objects: each call builds a fresh piece, so no
  // template has to be kept hidden in the scene.
  cityManager->meatPrefab = [](engine::Transform& parent) { return MeatTemplate::Build(parent); };
  auto* buildings = managers->AddComponent<BuildingManager>();
  buildings->worldCanvas = HpGaugeTemplate::BuildCanvas();
  buildings->hpGaugePrefab = [](engine::Transform& parent) { return HpGaugeTemplate::Build(parent); };
  auto* meteors = managers->AddComponent<MeteorManager>();
  meteors->meteorPrefab = [](engine::Transform& parent) { return MeteorTemplate::BuildMeteor(parent); };
  // Takes no parent, unlike the meteor: a warning is created at the top of the scene.
  meteors->warningPrefab = [] { return MeteorTemplate::BuildWarning(); };
  meteors->sphereOBPrefab = [](engine::Transform* parent) { return MeteorTemplate::BuildRock(parent); };
  auto* dinoManager = managers->AddComponent<DinosaurManager>();
  // Built inactive and outside "Managers", so waking the managers does not wake it; it has its own
  // call at the end.
  dinoManager->crown = CrownTemplate::Build();
  const DinosaurSkins& skins = DinosaurSkins::Shared();
  // The skin index passed to DinosaurTemplate is found in the materials list, so textures, ring
  // colours and materials must keep the same order.
  dinoManager->dinoTextures = skins.textures;
  dinoManager->dinoColors = skins.ringColors;
  auto* levels = managers->AddComponent<LevelManager>();
  auto* ranks = managers->AddComponent<RankManager>();
  GameObject* crowds = GameObject::Create("HumanMaker");
  // A separate inactive object, so that crowds can start after the managers and the dinosaurs.
  crowds->SetActive(false);
  auto* maker = crowds->AddComponent<HumanMaker>();
  for (int kind = 0; kind < CrowdTemplate::KindCount; ++kind) {
    // kind is captured by value, giving four builders fixed to 0, 1, 2 and 3. A captured reference
    // would outlive the loop variable.
    maker->humanGroupPrehabs.push_back([kind](engine::Transform& parent) { return CrowdTemplate::Build(kind, parent); });
  }
  maker->rareGroup = [](engine::Transform& parent) { return CrowdTemplate::BuildRare(parent); };
  maker->zakoDinosaurPrefab = [] { return ZakoTemplate::Build(); };
  auto* game = managers->AddComponent<Game>();
  managers->AddComponent<TitleHint>();
  auto* progress = managers->AddComponent<ProgressManager>();
  auto* pause = managers->AddComponent<BackgroundPause>();
  managers->AddComponent<LabelLayout>();
  auto* effector = managers->AddComponent<Effector>();
  EffectTemplates::Wire(*effector);
  EffectTemplates::Wire(*managers->AddComponent<PlayerCircleViewer>());

  MatchScreens screens = ScreensBuilder::Build();
  FeedbackScreens feedback = FeedbackScreensBuilder::Build(screens.title->transform());
  CrossPromotionBuilder::Build(screens.title->transform(), screens.layout.Get());
  // The counterpart of the SKINS placing in WireProgress: same anchor and height, 130 to the right
  // where that one goes 130 to the left. Move them together.
  screens.layout->Add(*feedback.settingsButton->targetGraphic->rectTransform(), {0.78f, 0.5f}, {130, 310});
  effector->killCountText = screens.scoreText;
  dinoManager->enemyIconViewer = feedback.enemyIconViewer;
  pause->resumePrompt = feedback.resumePrompt;
  levels->levelupProgressGauge = screens.levelGauge;
  // From here on the managers and the screens all exist, which the wiring calls need. They must
  // finish before "Managers" is activated.
  WireProgression(*game, *levels, *ranks, screens);
  WireGame(*game, screens, tracer);
  BindButtons(screens, game);
  WireProgress(*progress, screens);

  std::vector<Dinosaur*> dinosaurs;
  const size_t playerBody = PlayerBodyIndex(skins);
  // A later stage may field fewer rivals than the city has start points for.
  const int rivals = StageTable::Instance().RuleFor(Game::StageOfNextLoad()).rivals;
  // The player counts as one, and DinosaurCount caps the total. With 9 rivals the result is
  // min(15, 10) = 10; with 20 it is min(15, 21) = 15.
  const int dinosaurCount = std::min(DinosaurCount, 1 + rivals);
  for (int i = 0; i < dinosaurCount; ++i) {
    // Index 0 is the player. Each bot draws its own skin, with the player's body passed in so that
    // it is left out.
    int skin = i == 0 ? static_cast<int>(playerBody) : skins.BotSkin(static_cast<int>(playerBody));
    dinosaurs.push_back(DinosaurTemplate::Build(i == 0, skin));
  }
  // front() needs at least one dinosaur, which holds as long as the stage's rival count is not
  // negative. It is set before the tracer wakes.
  tracer->player = &dinosaurs.front()->transform();
  // The scene's own meat piece; the first stage copies it onto every meat point.
  GameObject* meats = GameObject::Create("Meats");
  // MeatTemplate returns an active piece that takes its point when it starts, so the inactive
  // parent holds it back until the city is set up.
  meats->SetActive(false);
  MeatTemplate::Build(meats->transform());

  // Wake in the order the rules need: the camera before the match controller
  // reads it, the city set-up before the dinosaurs take their start points,
  // the roster before the dinosaurs add themselves to it.
  tracer->gameObject().SetActive(true);
  // If an earlier manager is still there, this copy removes itself here, so nothing below may use
  // sound.
  sound->gameObject().SetActive(true);
  managers->SetActive(true);
  for (Dinosaur* d : dinosaurs) d->gameObject().SetActive(true);
  meats->SetActive(true);
  crowds->SetActive(true);
  dinoManager->crown->gameObject().SetActive(true);
  // The remote values reach the scene's marked members from the first frame.
  Orvane::RemoteConfig::RemoteConfigManager::Instance().RegisterRemoteConfigValuesInCurrentScene();
}
