/*
 * Puts together the overlay screens around a match: edge markers for rivals and meteors, the
 * settings panel, the quit question and the resume prompt. Build is the entry point; its helpers
 * each make one piece, give the piece's component its images, texts and canvas group, and hook the
 * buttons to that component. Each overlay gets its own canvas, numbered from -1 for the markers to
 * 250 for the quit question. The settings canvas is switched off while its contents are added and
 * switched on once they are wired. Build returns the parts that the scene builder connects
 * further.
 */
#include "game/scene/FeedbackScreensBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/opponents/EnemyIcon.h"
#include "game/opponents/EnemyIconViewer.h"
#include "game/presentation/MeteorMarkerViewer.h"
#include "game/presentation/ModalPanel.h"
#include "game/progression/AndroidBackButton.h"
#include "game/progression/InGameDialog.h"
#include "game/progression/Settings.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/scene/MeteorTemplate.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using engine::Ref;
using engine::Transform;

namespace {

const Color kOn = Color::FromBytes(64, 196, 96);
const Color kOff = Color::FromBytes(150, 154, 162);
const Color kPrivacy = Color::FromBytes(70, 130, 220);
const Color kShade = Color(0.05f, 0.07f, 0.12f, 0.95f);

// Each call generates a new texture and sprite; nothing is cached. BuildSettings calls it four
// times, one sprite for each state of the two switches.
std::shared_ptr<engine::Sprite> SwitchSprite(bool on) {
  return engine::Sprite::Create(engine::TextureGenerator::Switch(64, on, on ? kOn : kOff));
}

// One row of the panel: a caption and a switch that is a button.
engine::Button* SwitchRow(Transform& panel, const char* name, const char* caption, float y) {
  UiFactory::Label(panel, std::string(name) + "Label", caption, {0.5f, 0.5f}, {-150, y}, {420, 110}, 64);
  // The image is both the switch's picture and the button's target graphic. BuildSettings relies
  // on that to get the image back from the button alone.
  engine::Image* image = UiFactory::Panel(panel, name, {0.5f, 0.5f}, {220, y}, {220, 110}, Color::white(), false);
  auto* button = image->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  return button;
}

// Fills the panel first, then adds Settings and hands it the finished pieces. The caller keeps the
// canvas inactive during this call, so Settings does not wake with half its fields set.
Ref<Settings> BuildSettings(engine::Transform& canvas) {
  engine::CanvasGroup* group = UiFactory::Screen(canvas, "SettingsPanel");
  Transform& t = group->transform();
  UiFactory::Panel(t, "Dim", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, Color(0, 0, 0, 0.45f), false);
  UiFactory::Panel(t, "Box", {0.5f, 0.5f}, {0, 40}, {820, 760}, kShade);
  UiFactory::Label(t, "Title", "SETTINGS", {0.5f, 0.5f}, {0, 320}, {700, 120}, 86);
  engine::Button* vibrate = SwitchRow(t, "VibrationToggle", "Vibration", 180);
  engine::Button* mute = SwitchRow(t, "SoundToggle", "Sound", 50);
  UiFactory::Label(t, "PrivacyLabel", "Privacy", {0.5f, 0.5f}, {-150, -80}, {420, 110}, 64);
  engine::Button* privacy =
      UiFactory::Button(t, "PrivacyButton", "Not asked", {0.5f, 0.5f}, {200, -80}, {300, 100}, kPrivacy);
  engine::Button* close = UiFactory::Button(t, "CloseButton", "CLOSE", {0.5f, 0.5f}, {0, -240}, {460, 120}, kOn);
  auto* settings = group->gameObject().AddComponent<Settings>();
  settings->canvasGroup = group;
  auto* modal = group->gameObject().AddComponent<ModalPanel>();
  // The same number as the settings canvas gets in Build; the quit question pairs its canvas and
  // ModalPanel in the same way with 250.
  modal->order = 50;
  // The unchecked cast holds only because SwitchRow stores an Image as the target graphic. Another
  // graphic type there would make this line and the next undefined behaviour.
  settings->vibration = static_cast<engine::Image*>(vibrate->targetGraphic.Get());
  settings->mute = static_cast<engine::Image*>(mute->targetGraphic.Get());
  settings->vibrateOn = SwitchSprite(true);
  settings->vibrateOff = SwitchSprite(false);
  // The row reads "Sound": muted shows the switch off.
  settings->muteOn = SwitchSprite(false);
  settings->muteOff = SwitchSprite(true);
  // The factory returns only the button, so its caption is looked up beneath it. "Not asked" is
  // just the text it starts with.
  settings->privacyState = privacy->gameObject().GetComponentInChildren<engine::Text>(true);
  // The handlers hold a Ref and test it before use, so a click that finds no Settings does
  // nothing.
  Ref<Settings> ref(settings);
  privacy->onClick.Add([ref] {
    if (ref) ref->OpenPrivacy();
  });
  vibrate->onClick.Add([ref] {
    if (ref) ref->ToggleVibrate();
  });
  mute->onClick.Add([ref] {
    if (ref) ref->ToggleMute();
  });
  close->onClick.Add([ref] {
    if (ref) ref->Hide();
  });
  // Closing through the modal takes the same path as the CLOSE button, so both leave the panel in
  // the same state.
  modal->close = [ref] {
    if (ref) ref->Hide();
  };
  return ref;
}

// The quit question in the game's own dress: a dimmed city, a dark panel,
// the big round buttons of the title.
InGameDialog* BuildQuitDialog() {
  // A canvas of its own, not a child of the settings canvas, so switching that one off in Build
  // leaves the dialog untouched.
  engine::GameObject* canvas = UiFactory::Canvas("QuitDialogCanvas", 250);
  engine::CanvasGroup* group = UiFactory::Screen(canvas->transform(), "QuitDialog");
  Transform& t = group->transform();
  UiFactory::Panel(t, "Dim", {0.5f, 0.5f}, {0, 0}, {6000, 6000}, Color(0, 0, 0, 0.6f), false);
  UiFactory::Panel(t, "Box", {0.5f, 0.5f}, {0, 0}, {820, 560}, kShade);
  engine::Text* title = UiFactory::WorldLabel(t, "Title", "Quit", {0.5f, 0.5f}, {0, 185}, {700, 110}, 80,
                                              Color::FromBytes(255, 206, 64));
  // Built empty; InGameDialog receives this text object below.
  engine::Text* message = UiFactory::Label(t, "Message", "", {0.5f, 0.5f}, {0, 45}, {720, 140}, 50);
  engine::Button* yes = UiFactory::Button(t, "YesButton", "YES", {0.5f, 0.5f}, {-190, -160}, {320, 130},
                                          Color::FromBytes(226, 88, 72));
  engine::Button* no = UiFactory::Button(t, "NoButton", "NO", {0.5f, 0.5f}, {190, -160}, {320, 130}, kOn);
  auto* dialog = group->gameObject().AddComponent<InGameDialog>();
  dialog->canvasGroup = group;
  dialog->titleText = title;
  dialog->messageText = message;
  dialog->yesText = yes->gameObject().GetComponentInChildren<engine::Text>(true);
  dialog->noText = no->gameObject().GetComponentInChildren<engine::Text>(true);
  // Hidden through its canvas group, not by SetActive, so the object and its InGameDialog stay
  // active.
  CanvasGroupExtensions::Hide(*group);
  Ref<InGameDialog> ref(dialog);
  yes->onClick.Add([ref] {
    if (ref) ref->Answer(platform::DialogChoice::Yes);
  });
  no->onClick.Add([ref] {
    if (ref) ref->Answer(platform::DialogChoice::No);
  });
  group->gameObject().AddComponent<ModalPanel>()->order = 250;
  return dialog;
}

// Returns the prompt inactive, for BackgroundPause to hold. Only the prompt is switched off; its
// canvas stays on, so activating the returned object is enough to show it.
engine::GameObject* BuildResumePrompt() {
  engine::GameObject* canvas = UiFactory::Canvas("ResumeCanvas", 240);
  engine::RectTransform* prompt = UiFactory::Rect(canvas->transform(), "ResumePrompt", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Anchored to opposite corners, the prompt stretches with its canvas whatever the window's
  // shape.
  prompt->SetAnchors({0, 0}, {1, 1});
  // The dim takes the tap, so it reaches no button under it.
  UiFactory::Panel(*prompt, "Dim", {0.5f, 0.5f}, {0, 0}, {6000, 6000}, Color(0, 0, 0, 0.65f), false);
  UiFactory::WorldLabel(*prompt, "Paused", "PAUSED", {0.5f, 0.5f}, {0, 90}, {900, 160}, 120,
                        Color::FromBytes(255, 206, 64));
  // Steady, not blinking: the game's clock stands still while it waits.
  UiFactory::WorldLabel(*prompt, "TapToResume", "TAP TO RESUME", {0.5f, 0.5f}, {0, -60}, {900, 100}, 64);
  prompt->gameObject().AddComponent<ModalPanel>();
  prompt->gameObject().SetActive(false);
  return &prompt->gameObject();
}

// Serves as the viewer's prefab: each call makes a new marker under parent. The root carries
// EnemyIcon and stays active while the "Visual" child starts switched off, so the picture can be
// hidden without putting the component to sleep.
EnemyIcon* MakeIcon(Transform& parent) {
  engine::RectTransform* root = UiFactory::Rect(parent, "EnemyIcon", {0, 0}, {0, 0}, {110, 110});
  engine::RectTransform* visual = UiFactory::Rect(*root, "Visual", {0.5f, 0.5f}, {0, 0}, {110, 110});
  engine::Image* arrow = UiFactory::Panel(*visual, "Arrow", {0.5f, 0.5f}, {0, 0}, {110, 110}, Color::white(), false);
  // Made on the first call and shared by every later marker, so a new icon costs no new texture.
  static auto sprite = engine::Sprite::Create(engine::TextureGenerator::Arrow(128));
  arrow->sprite = sprite;
  // Keeps a marker from catching taps meant for what lies under it.
  arrow->raycastTarget = false;
  engine::Text* level = UiFactory::Label(*visual, "Level", "1", {0.5f, 0.5f}, {-6, 0}, {90, 80}, 50);
  level->outlineWidth = 4.0f;
  auto* icon = root->gameObject().AddComponent<EnemyIcon>();
  icon->image = arrow;
  icon->imageTransform = &arrow->transform();
  icon->levelText = level;
  icon->visual = &visual->gameObject();
  visual->gameObject().SetActive(false);
  return icon;
}

}  // namespace

FeedbackScreens FeedbackScreensBuilder::Build(Transform& titleScreen) {
  FeedbackScreens out;
  engine::GameObject* markers = UiFactory::Canvas("EnemyIconCanvas", -1);
  auto* viewer = markers->AddComponent<EnemyIconViewer>();
  viewer->enemyIconPrefab = &MakeIcon;
  // After the rivals' viewer on the same canvas: meteor markers slide clear of theirs.
  auto* strikes = markers->AddComponent<MeteorMarkerViewer>();
  strikes->markerPrefab = &MeteorTemplate::BuildMarker;
  strikes->rivals = viewer;
  out.enemyIconViewer = viewer;
  out.resumePrompt = BuildResumePrompt();

  engine::GameObject* panel = UiFactory::Canvas("SettingsCanvas", 50);
  // Asleep while it is put together: the panel hides itself as it wakes.
  panel->SetActive(false);
  // AndroidBackButton sits on the settings canvas but asks through the dialog on the quit canvas.
  // Both are made while the settings canvas is off, so the dialog is assigned before the component
  // wakes.
  panel->AddComponent<AndroidBackButton>()->dialog = BuildQuitDialog();
  out.settings = BuildSettings(panel->transform());
  panel->SetActive(true);
  // Over the SKINS button beside START, clear of the bottom edge: that
  // belongs to the banner ad.
  out.settingsButton = UiFactory::Button(titleScreen, "SettingsButton", "SETTINGS", {0.0f, 0.0f}, {125, 410},
                                         {210, 76}, Color(0, 0, 0, 0.4f));
  // A copy for the handler to capture by value: out is local to this call, and a reference to it
  // would dangle by the time of a click.
  Ref<Settings> settings = out.settings;
  out.settingsButton->onClick.Add([settings] {
    if (settings) settings->Show();
  });
  return out;
}
