/*
 * Keeps the upgrade levels, sells the next one and redraws the panel. Levels are read from the
 * stored settings once, cached, and written back through StoreLevel. A tap enters LevelUp, which
 * settles payment by coins or video; both paths end in LevelUpStep, which stores the level before
 * redrawing. A coin purchase that leaves too little for the next level may schedule a video offer,
 * which sets the track's reward flag and so changes what the panel shows and how the next tap
 * pays.
 */
#include "game/progression/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/EventKey.h"
#include "framework/user/UserDataManager.h"
#include "framework/user/VirtualCoin.h"
#include "game/match/Game.h"
#include "game/match/LerpUtil.h"
#include "game/progression/RewardedVideo.h"
#include "platform/StoredSettings.h"
#include "framework/vibration/VibrationManager.h"
#include "game/progression/SoundManager.h"

using Orvane::Analytics::EventKey;

const engine::Color LevelManager::RewardButtonColor = engine::Color::FromBytes(22, 209, 22, 255);

// Everything of one track the panel touches, so the three tracks share one
// code path.
struct LevelManager::TrackView {
  // These pointers lead into the manager's own fields, so writing through them changes the real
  // state. A view is meant for immediate use and must not outlive the manager; delayed callbacks
  // call View again instead of keeping one.
  bool* rewardFlag;
  engine::Ref<engine::Button>* button;
  engine::Ref<engine::Text>* goldText;
  engine::Ref<engine::Text>* rateText;
  engine::Ref<engine::Image>* goldImage;
  engine::Ref<engine::Image>* goldBackground;
  const EventKey<int>* event;
  // A snapshot taken when the view is made; it does not follow a later level change.
  float multiplier;
};

namespace {

// What the effect label shows: how much stronger, faster or hungrier the
// dinosaur is than at level 1 (which is exactly x1.00 on every track).
float Multiplier(LevelManager::Track track, int level) {
  const float l = static_cast<float>(level);
  switch (track) {
    // Each level adds a quarter: level 1 gives 1.00, level 2 gives 1.25, level 3 gives 1.50.
    case LevelManager::Track::Power: return l * 0.25f + 0.75f;
    // Each level adds 0.045 * 3 = 0.135; level 2 gives 0.59 * 3 - 0.64 = 1.13.
    case LevelManager::Track::Speed: return (l * 0.045f + 0.5f) * 3.0f - 0.64f;
    // The divisor is the same expression as GrowthRate(), cubed. At the top level, 11, it is 0.5,
    // so the label reads x8.00. It would reach zero at level 21, so raising MaxGrowthLevel that
    // far breaks the formula.
    case LevelManager::Track::Growth: return std::pow(1.0f / (1.05f - 0.05f * l), 3.0f);
  }
  return 1.0f;
}

std::string Format2(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

int LevelManager::MaxLevel(Track track) {
  switch (track) {
    case Track::Power: return MaxPowerLevel;
    case Track::Speed: return MaxSpeedLevel;
    case Track::Growth: return MaxGrowthLevel;
  }
  return 1;
}

const char* LevelManager::StoredKey(Track track) {
  switch (track) {
    case Track::Power: return platform::StoredSettings::PowerLevelKey;
    case Track::Speed: return platform::StoredSettings::SpeedLevelKey;
    case Track::Growth: return platform::StoredSettings::GrowthLevelKey;
  }
  return "";
}

int LevelManager::ClampLevel(Track track, int stored) {
  // A level below 1 would make upgrades free; above the maximum it would
  // outrun the tables. Either way the stored number is damaged, so it reads
  // as the nearest level that exists.
  return std::clamp(stored, 1, MaxLevel(track));
}

int LevelManager::StoredLevel(Track track) {
  return ClampLevel(track, platform::StoredSettings::Level(StoredKey(track), 1));
}

// Returns the slot by reference, so Level can fill it and StoreLevel can overwrite it. An empty
// slot means the level has not been read yet.
std::optional<int>& LevelManager::Cache(Track track) {
  switch (track) {
    case Track::Power: return power;
    case Track::Speed: return speed;
    case Track::Growth: return growth;
  }
  return power;
}

// Storage is read on the first call only; from then on StoreLevel is what changes the answer. A
// stored level altered elsewhere is not noticed by this object.
int LevelManager::Level(Track track) {
  std::optional<int>& cache = Cache(track);
  if (!cache) cache = StoredLevel(track);
  return std::min(*cache, MaxLevel(track));
}

int LevelManager::PowerLevel() { return Level(Track::Power); }
int LevelManager::SpeedLevel() { return Level(Track::Speed); }
int LevelManager::GrowthLevel() { return Level(Track::Growth); }

int LevelManager::Price(Track track) {
  switch (track) {
    case Track::Power: return PowerLevelUpGold();
    case Track::Speed: return SpeedLevelUpGold();
    case Track::Growth: return GrowthLevelUpGold();
  }
  return 0;
}

// Updates cache and storage together so they cannot drift apart. The level is written as given:
// LevelUp has tested the maximum before a step is taken.
void LevelManager::StoreLevel(Track track, int level) {
  Cache(track) = level;
  platform::StoredSettings::SetLevel(StoredKey(track), level);
  platform::StoredSettings::Save();
}

std::shared_ptr<Orvane::VirtualCoin> LevelManager::coin() const {
  Game* game = Game::Exists() ? Game::Instance() : nullptr;
  return game ? game->Coin : nullptr;
}

int64_t LevelManager::Balance() const {
  // Without a coin object the balance counts as 0, so the panel can still be drawn.
  auto c = coin();
  return c ? c->Current() : 0;
}

LevelManager::TrackView LevelManager::View(Track track) {
  // The views point at these events, so they are static and outlive each call.
  static const EventKey<int> powerEvent("LevelUpPower", "Level");
  static const EventKey<int> speedEvent("LevelUpSpeed", "Level");
  static const EventKey<int> growthEvent("LevelUpGrowth", "Level");
  const float m = Multiplier(track, Level(track));
  switch (track) {
    case Track::Speed:
      return {&nextUseSpeedReward, &speedButton, &speedGoldText, &speedRateText, &speedGoldImage,
              &speedGoldBackgroundImage, &speedEvent, m};
    case Track::Growth:
      return {&nextUseGrowthReward, &growthButton, &growthGoldText, &growthRateText, &growthGoldImage,
              &growthGoldBackgroundImage, &growthEvent, m};
    // Power is built after the switch, which also gives every path a return value.
    case Track::Power:
      break;
  }
  return {&nextUsePowerReward, &powerButton, &powerGoldText, &powerRateText, &powerGoldImage,
          &powerGoldBackgroundImage, &powerEvent, m};
}

// Each call adds another coin handler, so it belongs to the start of a scene and not to a refresh;
// SetVisibility is the method to repeat.
void LevelManager::Init() {
  if (auto c = coin()) {
    engine::Ref<LevelManager> self(this);
    // Coins that come in on the title screen (a video, a gift) show at once;
    // during a match the panel is away and waits for the next scene.
    c->OnChanged.Add([self](int64_t, int64_t) {
      if (!self) return;
      Game* game = Game::Exists() ? Game::Instance() : nullptr;
      if (game && !game->IsStarted && self->havingCoinText) self->SetVisibility();
    });
  }
  SetLevelUpProgress(0.0f);
  SetVisibility();
}

void LevelManager::SetVisibility() {
  const int64_t balance = Balance();
  if (havingCoinText) havingCoinText->SetText(std::to_string(balance));
  for (Track track : {Track::Power, Track::Speed, Track::Growth}) ShowTrack(track, balance);
}

// With power at level 3 and 500 coins, the price is 600: the button is off, the labels read "600"
// and "x1.50". With the reward flag set, the button works whatever the balance and the price reads
// "×1".
void LevelManager::ShowTrack(Track track, int64_t balance) {
  TrackView v = View(track);
  const bool belowMax = Level(track) < MaxLevel(track);
  const bool reward = *v.rewardFlag;
  if (*v.button) (*v.button)->SetInteractable(reward || (balance >= Price(track) && belowMax));
  // The maximum is tested before the reward, so a finished track shows "-" even if its flag is
  // set.
  if (*v.goldText) (*v.goldText)->SetText(!belowMax ? "-" : reward ? "×1" : std::to_string(Price(track)));
  if (*v.rateText) (*v.rateText)->SetText(belowMax ? Format2(v.multiplier) : "MAX");
  if (*v.goldImage) (*v.goldImage)->sprite = reward ? playMovieImage : coinImage;
  if (*v.goldBackground) (*v.goldBackground)->SetColor(reward ? RewardButtonColor : engine::Color::black());
}

void LevelManager::LevelUp(Track track) {
  TrackView v = View(track);
  const int level = Level(track);
  const int price = Price(track);
  const bool byVideo = *v.rewardFlag;
  if (Balance() < price && !byVideo) return;
  // At the top of a track another level cannot be had; taking the coins
  // anyway would charge for nothing.
  if (level >= MaxLevel(track)) return;
  // The event carries the level before the step and is sent before the video or the payment is
  // settled.
  Orvane::Analytics::AnalyticsManager::Instance().SendEvent(*v.event, level);
  if (byVideo) {
    engine::Ref<LevelManager> self(this);
    // The level is granted only when the video reports a reward. Otherwise the offer is withdrawn
    // and the track returns to its coin price; shownAnyReward stays set, so no second offer
    // follows.
    RewardedVideo::Show([self, track](bool rewarded) {
      if (!self) return;
      if (rewarded) {
        self->LevelUpStep(track);
        return;
      }
      *self->View(track).rewardFlag = false;
      self->SetVisibility();
    });
    // The video pays for this level, so the coin path below must not run.
    return;
  }
  auto c = coin();
  // The coins go first; if the payment is refused, level and panel stay as they were.
  if (!c || !c->SpendVirtualCoin(price)) return;
  // The spent coins are stored at once, like the level, so quitting right
  // after a purchase cannot keep both the coins and the level.
  Orvane::UserDataManager::Instance().SaveData();
  LevelUpStep(track);
  // Price and level are already the new ones here. Buying power level 3 with 700 coins costs 400
  // and leaves 300, short of the next 600, so a video is offered if one is loaded.
  if (!shownAnyReward && Balance() < Price(track) && Level(track) < MaxLevel(track) && RewardedVideo::IsLoaded()) {
    OfferVideoLater(track);
  }
}

void LevelManager::LevelUpStep(Track track) {
  TrackView v = View(track);
  *v.rewardFlag = false;
  if (SoundManager* sound = SoundManager::Find()) SoundManager::Play(sound->LevelUp);
  Orvane::VibrationManager::Instance().Vibrate(Orvane::VibrationManager::VibrationType::ImpactLight);
  // The flag is cleared and the level stored before SetVisibility, which then draws the new price
  // in coins; redrawing earlier would show the old state.
  StoreLevel(track, Level(track) + 1);
  SetVisibility();
  if (*v.button) LerpUtil::ExpandButton(*this, (*v.button)->transform(), 1.1f, 0.1f);
}

void LevelManager::OfferVideoLater(Track track) {
  engine::Ref<LevelManager> self(this);
  LerpUtil::DelayStart(*this, 0.75f, [self, track] {
    if (!self) return;
    // Checked when the delay ends, since two quick purchases can both schedule an offer before
    // shownAnyReward is set; an offer still standing blocks the second.
    if (self->nextUsePowerReward || self->nextUseSpeedReward || self->nextUseGrowthReward) return;
    *self->View(track).rewardFlag = true;
    self->shownAnyReward = true;
    self->SetVisibility();
    if (auto& button = *self->View(track).button) LerpUtil::ExpandButton(*self, button->transform(), 1.25f, 0.3f);
  });
}

void LevelManager::SetLevelUpProgress(float rate) {
  if (levelupProgressGauge) levelupProgressGauge->SetFillAmount(rate);
}
