/*
 * Assembles the consent dialog from UiFactory parts and ties them to a ConsentDialog component.
 * Install hands Build to the consent manager as its template. Build then makes the canvas, the
 * background with its shade, the panel and the spinner, filling the component's fields as it goes,
 * and calls SetUp at the end.
 */
#include "game/scene/ConsentDialogTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/consent/ConsentManager.h"
#include "game/presentation/ModalPanel.h"
#include "game/scene/UiFactory.h"

using engine::Color;
using engine::Vector2;

namespace {
// Above the match screens and the loading curtain: nothing may be tapped around it.
constexpr int kSortingOrder = 200;
const Color kInk = Color::FromBytes(40, 44, 52);
const Color kGreen = Color::FromBytes(64, 196, 96);
const Color kBlue = Color::FromBytes(70, 130, 220);
const Color kGrey = Color::FromBytes(120, 126, 138);

// Fills in the panel and the three buttons of the dialog. Offsets count from the panel's middle,
// and the button rows are evenly spaced: privacy and accept are 78 apart, less half heights of 29
// and 35, which leaves a gap of 14; accept and decline are 80 apart, less 35 and 31, again 14.
// Changing a height means moving its neighbours.
void BuildPanel(engine::Transform& canvas, Orvane::Consent::ConsentDialog& d) {
  d.dialog = UiFactory::Screen(canvas, "ConsentPanel");
  engine::Transform& p = d.dialog->transform();
  // A sprite of the panel's own size keeps its corners as round as the buttons', not stretched.
  UiFactory::Panel(p, "PanelBack", {0.5f, 0.5f}, {0, 0}, {410, 520}, Color(1, 1, 1, 0.97f), false)->sprite =
      engine::Sprite::Create(engine::TextureGenerator::RoundedRect(410, 520, 28));
  UiFactory::Label(p, "ConsentTitle", "Your privacy", {0.5f, 0.5f}, {0, 205}, {380, 50}, 32, kInk);
  engine::Text* text = UiFactory::Label(p, "ConsentText",
                                        "We and our partners use data from this device to show ads, measure how the "
                                        "game is played and improve it. You can play either way, and change your "
                                        "answer in SETTINGS at any time.",
                                        {0.5f, 0.5f}, {0, 80}, {360, 200}, 21, kInk, false);
  text->lineSpacing = 1.15f;
  d.plivacyPolicyButton =
      UiFactory::Button(p, "PrivacyPolicyButton", "PRIVACY POLICY", {0.5f, 0.5f}, {0, -60}, {300, 58}, kBlue);
  d.acceptButton = UiFactory::Button(p, "ConsentAcceptButton", "ACCEPT", {0.5f, 0.5f}, {0, -138}, {300, 70}, kGreen);
  // As easy to reach as the acceptance, and as plain to read.
  d.declineButton =
      UiFactory::Button(p, "ConsentDeclineButton", "NO, THANKS", {0.5f, 0.5f}, {0, -218}, {300, 62}, kGrey);
}
}  // namespace

Orvane::Consent::ConsentDialog* ConsentDialogTemplate::Build() {
  engine::GameObject* root = UiFactory::Canvas("ConsentDialog", kSortingOrder);
  auto* dialog = root->AddComponent<Orvane::Consent::ConsentDialog>();
  // Nothing here adds a scaler, so this relies on UiFactory::Canvas having put one on the root.
  dialog->scaler = root->GetComponent<engine::CanvasScaler>();
  dialog->background = UiFactory::Screen(root->transform(), "ConsentBackground");
  UiFactory::Panel(dialog->background->transform(), "Shade", {0.5f, 0.5f}, {0, 0}, {6000, 6000},
                   Color(0.03f, 0.04f, 0.08f, 0.72f), false);
  // While the question shows, the world's markers and labels keep off it.
  dialog->background->gameObject().AddComponent<ModalPanel>();
  // The panel and the spinner hang from the canvas root, beside the background and not under it,
  // so this switch does not reach them.
  dialog->background->gameObject().SetActive(false);
  BuildPanel(root->transform(), *dialog);
  engine::Image* spinner = UiFactory::Panel(root->transform(), "ConsentIndicator", {0.5f, 0.5f}, {0, 0}, {70, 70},
                                            Color::white(), false);
  spinner->sprite = engine::Sprite::Create(engine::TextureGenerator::RoundedRect(64, 64, 14));
  // The spinner lies over the middle of the panel, so it must let taps through to what is beneath
  // it.
  spinner->raycastTarget = false;
  dialog->indicator = static_cast<engine::RectTransform*>(&spinner->transform());
  // Kept last: a field assigned below this call would still be unset while SetUp runs.
  dialog->SetUp();
  return dialog;
}

void ConsentDialogTemplate::Install() {
  // Nothing is built yet; each call of the stored function builds a new dialog with its own
  // canvas.
  Orvane::Consent::ConsentManager::DefaultDialogTemplate() = [] { return Build(); };
}
