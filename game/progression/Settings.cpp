/*
 * Draws two switches whose state lives in VibrationManager and SoundManager. A toggle changes the
 * manager first, and Refresh then reads the value back to pick the picture, so the panel keeps no
 * copy that could drift.
 */
#include "game/progression/Settings.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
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

void Settings::Refresh() {
  if (vibration) vibration->sprite = VibrationManager::Instance().Enable() ? vibrateOn : vibrateOff;
  SoundManager* sound = SoundManager::Find();
  // With no sound manager in the scene the switch shows its unmuted picture.
  if (mute) mute->sprite = sound && sound->Mute() ? muteOn : muteOff;
}

void Settings::ToggleVibrate() {
  VibrationManager& vibrator = VibrationManager::Instance();
  vibrator.SetEnable(!vibrator.Enable());
  // Tested after the flip, so only switching on gives the sample buzz.
  if (vibrator.Enable()) vibrator.Vibrate(VibrationManager::VibrationType::ImpactLight);
  Refresh();
}

void Settings::ToggleMute() {
  if (SoundManager* sound = SoundManager::Find()) {
    sound->SetMute(!sound->Mute());
    if (!sound->Mute()) SoundManager::Play(sound->Dinosaur);
  }
  Refresh();
}
