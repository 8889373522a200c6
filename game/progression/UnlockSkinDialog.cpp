/*
 * Plays the opening of a skin egg and then lets the player wear the skin or just close. Show puts
 * the dialog in its closed state, OpenEgg starts the BreakEgg sequence, and BreakEgg waits for
 * Shake before it splits the halves and brings out the picture. Use and Ok both end in Finish,
 * which closes the dialog and runs the caller's callback. The sequences run over many frames, so
 * they hold a Ref and test it after waits, in case the dialog has been destroyed meanwhile.
 */
#include "game/progression/UnlockSkinDialog.h"

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "framework/user/SkinManager.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/match/LerpUtil.h"
#include "game/progression/SoundManager.h"
#include "framework/vibration/VibrationManager.h"

using engine::Vector2;

namespace {
// Length of one shake move. Ten moves and the return to rest take about 11 * 0.05 = 0.55 seconds.
constexpr float kStep = 0.05f;
// Shared by the pause before the split, the split, the fade of the halves and the pause before the
// buttons, so changing it shifts all four.
constexpr float kBurst = 0.2f;
constexpr float kSplit = 300.0f;
constexpr float kShakeReach = 50.0f;

// Gives null for a missing image or one without a RectTransform; Place then does nothing.
engine::RectTransform* RectOf(engine::Ref<engine::Image>& image) {
  return image ? dynamic_cast<engine::RectTransform*>(&image->transform()) : nullptr;
}

void Place(engine::Ref<engine::Image>& image, const Vector2& at) {
  if (auto* rt = RectOf(image)) rt->SetAnchoredPosition(at);
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }

using Vibration = Orvane::VibrationManager::VibrationType;
void Vibrate(Vibration type) { Orvane::VibrationManager::Instance().Vibrate(type); }

// A sound of the manager by its member; none while the manager is absent.
void Play(engine::Ref<engine::AudioSource> SoundManager::*sound) {
  if (SoundManager* manager = SoundManager::Find()) SoundManager::Play(manager->*sound);
}
}  // namespace

void UnlockSkinDialog::Show(std::shared_ptr<Orvane::Skin> skin, std::function<void()> finish) {
  breaking_ = false;
  skin_ = std::move(skin);
  onFinish = std::move(finish);
  if (canvasGroup) {
    // Hidden first, so the show animation starts from the hidden state.
    CanvasGroupExtensions::Hide(*canvasGroup);
    CanvasGroupExtensions::AnimShow(*canvasGroup, *this);
  }
  if (openEggLabelImage) openEggLabelImage->SetActive(true);
  if (newSkinLabelImage) newSkinLabelImage->SetActive(false);
  if (backLightImage) backLightImage->gameObject().SetActive(false);
  if (useButton) useButton->gameObject().SetActive(false);
  if (okButton) okButton->gameObject().SetActive(false);
  // Reads skin_, because the skin argument was moved from above.
  if (dinoImage && skin_) dinoImage->sprite = skin_->Thumbnail;
}

void UnlockSkinDialog::OpenEgg() {
  // The egg, its call to tap and OPEN all open it, once.
  if (breaking_) return;
  // Stays set until the next Show, so further taps cannot start a second sequence over the same
  // halves.
  breaking_ = true;
  if (openEggLabelImage) openEggLabelImage->SetActive(false);
  if (openButton) openButton->gameObject().SetActive(false);
  StartSequence(BreakEgg(this));
}

engine::Sequence UnlockSkinDialog::Shake(engine::Ref<UnlockSkinDialog> self, Vector2 upRest, Vector2 bottomRest) {
  for (int i = 0; i < 10; ++i) {
    // Both halves get the same offset, so the egg moves as one piece. An offset of {40, -20} puts
    // each half {20, -10} from its rest position at p = 0.5.
    const Vector2 offset{engine::Random::Range(-kShakeReach, kShakeReach),
                         engine::Random::Range(-kShakeReach, kShakeReach)};
    co_await LerpUtil::LerpSineIn(kStep, [self, upRest, bottomRest, offset](float p) {
      if (!self) return;
      Place(self->eggUpImage, upRest + offset * p);
      Place(self->eggBottomImage, bottomRest + offset * p);
    });
    Vibrate(Vibration::ImpactLight);
    // Needed before the code after the loop, which uses self directly.
    if (!self) co_return;
  }
  Vibrate(Vibration::ImpactLight);
  auto* up = RectOf(self->eggUpImage);
  auto* bottom = RectOf(self->eggBottomImage);
  // The return starts from where the last move left each half, so it does not jump.
  const Vector2 upFrom = up ? up->anchoredPosition() : upRest;
  const Vector2 bottomFrom = bottom ? bottom->anchoredPosition() : bottomRest;
  co_await LerpUtil::LerpSineOut(kStep, [self, upRest, bottomRest, upFrom, bottomFrom](float p) {
    if (!self) return;
    Place(self->eggUpImage, Lerp(upFrom, upRest, p));
    Place(self->eggBottomImage, Lerp(bottomFrom, bottomRest, p));
  });
}

engine::Sequence UnlockSkinDialog::BreakEgg(engine::Ref<UnlockSkinDialog> self) {
  auto* up = RectOf(self->eggUpImage);
  auto* bottom = RectOf(self->eggBottomImage);
  // Read before the shake moves anything: these positions are both where the shake ends and where
  // the split begins.
  const Vector2 upRest = up ? up->anchoredPosition() : Vector2{};
  const Vector2 bottomRest = bottom ? bottom->anchoredPosition() : Vector2{};
  const Vector2 upTarget = upRest + Vector2{0, kSplit};
  const Vector2 bottomTarget = bottomRest - Vector2{0, kSplit};
  Play(&SoundManager::ShakeEgg);
  co_await Shake(self, upRest, bottomRest);
  co_await engine::Seconds{kBurst};
  if (!self) co_return;
  Vibrate(Vibration::NotificationSuccess);
  Play(&SoundManager::OpenEgg);
  if (self->newSkinLabelImage) self->newSkinLabelImage->SetActive(true);
  if (self->backLightImage) self->backLightImage->gameObject().SetActive(true);
  co_await LerpUtil::Lerp(kBurst, [self, upRest, bottomRest, upTarget, bottomTarget](float p) {
    if (!self) return;
    Place(self->eggUpImage, Lerp(upRest, upTarget, p));
    Place(self->eggBottomImage, Lerp(bottomRest, bottomTarget, p));
    // The picture grows from 1 to 3.5, passing 2.25 halfway. The next step starts at 3.5 and
    // settles at 2.5, so the two join without a jump; change them together.
    const float s = 1.0f + 2.5f * p;
    if (self->dinoImage) self->dinoImage->transform().SetLocalScale({s, s, 1});
    if (self->backLightImage) self->backLightImage->SetColor(engine::Color(1, 1, 1, p));
  });
  Play(&SoundManager::Dinosaur);  // the new dinosaur's roar
  co_await LerpUtil::Lerp(kBurst, [self](float p) {
    if (!self) return;
    for (auto* half : {&self->eggUpImage, &self->eggBottomImage}) {
      if (*half) (*half)->SetColor(engine::Color(1, 1, 1, 1.0f - p));
    }
    const float s = 3.5f - 1.0f * p;
    if (self->dinoImage) self->dinoImage->transform().SetLocalScale({s, s, 1});
  });
  co_await engine::Seconds{kBurst};
  if (!self) co_return;
  // The choice appears only after the reveal has played out.
  if (self->useButton) self->useButton->gameObject().SetActive(true);
  if (self->okButton) self->okButton->gameObject().SetActive(true);
}

void UnlockSkinDialog::Use() {
  // Selected before Finish, so the callback already finds the new skin worn.
  if (skin_) Orvane::SkinManager::Instance().SelectSkin(skin_);
  Finish();
}

void UnlockSkinDialog::Ok() { Finish(); }

void UnlockSkinDialog::Finish() {
  // The callback is taken out before Hide destroys the dialog, and the member is cleared so a
  // second call cannot run it again. Hide on its own does not run it.
  auto finish = std::move(onFinish);
  onFinish = nullptr;
  Hide();
  if (finish) finish();
}

void UnlockSkinDialog::Hide() {
  if (canvasGroup) CanvasGroupExtensions::Hide(*canvasGroup);
  // Each egg makes its own dialog from the template; a closed one is done.
  engine::Object::Destroy(&gameObject());
}
