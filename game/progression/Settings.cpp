/*
 * Keeps the panel's pictures and words in step with settings that live in other managers; the
 * panel holds no copy of them. Each toggle flips the manager's value, plays a sample if the result
 * is on, then calls Refresh to redraw from what the manager now reports. The privacy words are
 * also reread in Update, since that answer arrives later.
 */
#include "game/progression/Settings.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/consent/ConsentManager.h"
#include "framework/vibration/VibrationManager.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/progression/SoundManager.h"

using Orvane::VibrationManager;

void Settings::Awake() {
  Hide();
  Refresh();
}

void Settings::Show() {
  if (canvasGroup) CanvasGroupExtensions::Show(*canvasGroup);
}

void Settings::Hide() {
  if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
}

// A hidden panel, with alpha 0, skips the work.
void Settings::Update() {
  // The answer comes from the dialog above the panel; the entry follows it as soon as it is given.
  if (privacyState && canvasGroup && canvasGroup->alpha > 0) privacyState->SetText(PrivacyStateText());
}

const char* Settings::PrivacyStateText() {
  switch (Orvane::Consent::ConsentManager::Instance().IsConsentedToTallow()) {
    case Orvane::Ternary::True: return "Shared";
    case Orvane::Ternary::False: return "Not shared";
    // Leaves the switch for the shared return below.
    case Orvane::Ternary::Undefined: break;
  }
  return "Not asked";
}

void Settings::OpenPrivacy() { Orvane::Consent::ConsentManager::Instance().ShowDialogToChangeConsent(); }

void Settings::Refresh() {
  if (privacyState) privacyState->SetText(PrivacyStateText());
  if (vibration) vibration->sprite = VibrationManager::Instance().Enable() ? vibrateOn : vibrateOff;
  SoundManager* sound = SoundManager::Find();
  // Without a SoundManager the switch shows as not muted.
  if (mute) mute->sprite = sound && sound->Mute() ? muteOn : muteOff;
}

void Settings::ToggleVibrate() {
  VibrationManager& vibrator = VibrationManager::Instance();
  vibrator.SetEnable(!vibrator.Enable());
  // Read after the flip, so turning vibration off gives no buzz.
  if (vibrator.Enable()) vibrator.Vibrate(VibrationManager::VibrationType::ImpactLight);
  Refresh();
}

void Settings::ToggleMute() {
  if (SoundManager* sound = SoundManager::Find()) {
    sound->SetMute(!sound->Mute());
    // The roar must follow SetMute, once sound is back on.
    if (!sound->Mute()) SoundManager::Play(sound->Dinosaur);
  }
  Refresh();
}
