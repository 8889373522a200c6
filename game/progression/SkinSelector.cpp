/*
 * Runs the screen where skins are picked and new ones unlocked. Init is the shared refresh path:
 * Show runs it, and so do both kinds of unlock once they finish. It brings the items up to date
 * first, then the price, then the buttons that depend on the price. currentSkinGroup and
 * needUnlockCoin keep the shown part and its screen's price between calls. Unlocks finish through
 * callbacks, which hold a Ref to the screen and test it before use.
 */
#include "game/progression/SkinSelector.h"

#include "engine/core/GameObject.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/EventKey.h"
#include "framework/user/SkinManager.h"
#include "framework/user/VirtualCoin.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/match/Game.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/RewardedVideo.h"
#include "game/progression/SkinItem.h"

namespace {
constexpr int kFirstEggPrice = 500;
constexpr int kPriceStep = 100;

void Send(const char* eventName) {
  const Orvane::Analytics::EventKey<> key(eventName);
  Orvane::Analytics::AnalyticsManager::Instance().SendEvent(key);
}
}  // namespace

void SkinSelector::Show() {
  // Set up before the fade starts, so the items and the price are current as the screen appears.
  Init();
  if (canvasGroup) CanvasGroupExtensions::AnimShow(*canvasGroup, *this);
}

void SkinSelector::Hide() {
  if (canvasGroup) CanvasGroupExtensions::AnimHide(*canvasGroup, *this);
}

int64_t SkinSelector::Balance() const {
  Game* game = Game::Exists() ? Game::Instance() : nullptr;
  // With no game or no coin account the balance counts as 0, below the starting price of 500.
  return game && game->Coin ? game->Coin->Current() : 0;
}

void SkinSelector::Init() {
  const auto groups = Orvane::SkinManager::Instance().GetSkinGroups();
  if (groups.empty()) return;
  // A part already chosen stays on show; the first group is only the fallback.
  CreateSkinItems(currentSkinGroup ? currentSkinGroup : groups.front());
  if (scroll) scroll->SetVerticalNormalizedPosition(1.0f);
  ProgressManager* progress = ProgressManager::Instance();
  // Without a progress manager both counts are 0, which hides both unlock buttons below.
  const int remain = progress ? progress->GetRemainSkinCount() : 0;
  const int all = progress ? progress->GetAllSkinCount() : 0;
  // With 12 skins of which 9 remain, the price is 3 * 100 + 500 = 800. It must be set before the
  // gold button, because CanUnlockWithGold compares the balance with this field.
  needUnlockCoin = (all - remain) * kPriceStep + kFirstEggPrice;
  if (unlockNeedGoldText) unlockNeedGoldText->SetText(std::to_string(needUnlockCoin));
  if (unlockGoldButton) {
    unlockGoldButton->gameObject().SetActive(remain > 0);
    unlockGoldButton->SetInteractable(CanUnlockWithGold());
  }
  if (unlockRewardButton) {
    unlockRewardButton->gameObject().SetActive(remain > 0);
    unlockRewardButton->SetInteractable(RewardedVideo::IsLoaded());
  }
}

// A video that finishes loading while the screen is open lights its button up.
void SkinSelector::Update() {
  // A fully transparent screen counts as closed and is left alone.
  if (!unlockRewardButton || !canvasGroup || canvasGroup->alpha <= 0.0f) return;
  const bool loaded = RewardedVideo::IsLoaded();
  if (unlockRewardButton->interactable() != loaded) unlockRewardButton->SetInteractable(loaded);
}

void SkinSelector::CreateSkinItems(const std::shared_ptr<Orvane::SkinGroup>& group) {
  if (!group) return;
  // An empty list is rebuilt even for the same part, so a call that made no items gets another
  // try. Otherwise the existing items stay and are only refreshed.
  if (group != currentSkinGroup || skinItems.empty()) {
    for (auto& item : skinItems) {
      if (!item) continue;
      // Out of the content at once, so the new items are laid out alone.
      item->transform().SetParent(nullptr, false);
      engine::Object::Destroy(&item->gameObject());
    }
    skinItems.clear();
    currentSkinGroup = group;
    for (const auto& skin : group->Skins) {
      SkinItem* item = skinItemTemplate && skinsContent ? skinItemTemplate(*skinsContent) : nullptr;
      if (!item) continue;
      item->skin = skin;
      item->selector = this;
      skinItems.emplace_back(item);
    }
  }
  RefreshItems();
  ShowGauge();
  MarkTabs();
}

void SkinSelector::MarkTabs() {
  for (const Tab& tab : tabs) {
    // Compares pointers: a tab stands out only if it holds the very group object on show.
    const bool selected = tab.group == currentSkinGroup;
    if (tab.back) {
      tab.back->SetColor(selected ? selectedTabColor : tabColor);
      const float s = selected ? 1.06f : 0.94f;
      tab.back->transform().SetLocalScale({s, s, 1});
    }
    if (tab.caption) tab.caption->SetColor(selected ? selectedTabTextColor : engine::Color(1, 1, 1, 0.75f));
  }
}

void SkinSelector::ShowGauge() {
  if (!currentSkinGroup) return;
  if (skinsGauge) skinsGauge->SetFillAmount(currentSkinGroup->GetAvailableRatio());
  if (skinsGaugeText) skinsGaugeText->SetText(currentSkinGroup->GetAvailableRatioText());
}

void SkinSelector::RefreshItems() {
  for (auto& item : skinItems) {
    if (item) item->Refresh();
  }
}

bool SkinSelector::CanUnlockWithGold() const { return Balance() >= needUnlockCoin; }

void SkinSelector::OnClickUnlockWithGold() {
  if (!CanUnlockWithGold()) return;
  Send("UnlockSkinWithGold");
  Game* game = Game::Instance();
  if (!game || !game->Coin || !game->Coin->SpendVirtualCoin(needUnlockCoin)) return;
  ProgressManager* progress = ProgressManager::Instance();
  if (!progress) return;
  engine::Ref<SkinSelector> self(this);
  // The screen may be gone when the unlock finishes, hence the Ref. Init then raises the price,
  // for example from 800 to 900, and checks the balance against it again.
  progress->UnlockRandomSkin([self] {
    if (self) self->Init();
  });
}

void SkinSelector::OnClickUnlockWithReward() {
  engine::Ref<SkinSelector> self(this);
  RewardedVideo::Show([self](bool rewarded) {
    ProgressManager* progress = ProgressManager::Exists() ? ProgressManager::Instance() : nullptr;
    // A video that earned no reward unlocks nothing and sends no event.
    if (!rewarded || !self || !progress) return;
    Send("UnlockSkinWithReward");
    progress->UnlockRandomSkin([self] {
      if (self) self->Init();
    });
  });
}

void SkinSelector::OnClickSkin(const std::shared_ptr<Orvane::Skin>& skin) {
  if (!skin || !skin->IsAvailable()) return;
  Orvane::SkinManager::Instance().SelectSkin(skin);
  // All items are refreshed, since the mark leaves one item as it appears on another.
  RefreshItems();
}
