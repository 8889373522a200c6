#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Orvane {
class Skin;
class SkinGroup;
}  // namespace Orvane
class SkinItem;

/// The skin screen: the skins of one part with their locks and marks, the
/// share already hatched, and the egg bought with coins (its price rises
/// with every hatched skin) or for a video.
class SkinSelector : public engine::Behaviour {
 public:
  /// Makes one item under the given parent.
  using ItemTemplate = std::function<SkinItem*(engine::Transform& parent)>;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  /// Where the items are placed.
  engine::Ref<engine::RectTransform> skinsContent;
  ItemTemplate skinItemTemplate;
  engine::Color availableColor = engine::Color::white();
  engine::Color unavailableColor = engine::Color::Lerp(engine::Color::black(), engine::Color::white(), 0.75f);
  engine::Ref<engine::ScrollRect> scroll;
  /// The share of the part's skins available; its label shows "n/m".
  engine::Ref<engine::Image> skinsGauge;
  engine::Ref<engine::Text> skinsGaugeText;
  engine::Ref<engine::Button> unlockGoldButton;
  engine::Ref<engine::Button> unlockRewardButton;
  engine::Ref<engine::Text> unlockNeedGoldText;
  /// Pixels a press may travel and still count as a tap.
  int dragThreshold = 15;
  std::shared_ptr<Orvane::SkinGroup> currentSkinGroup;
  /// One tab per part; the shown part's tab stands out.
  struct Tab {
    std::shared_ptr<Orvane::SkinGroup> group;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Text> caption;
  };
  std::vector<Tab> tabs;
  engine::Color tabColor = engine::Color::FromBytes(52, 82, 140);
  engine::Color selectedTabColor = engine::Color::FromBytes(255, 206, 64);
  engine::Color selectedTabTextColor = engine::Color::FromBytes(48, 32, 4);
  std::vector<engine::Ref<SkinItem>> skinItems;
  /// The egg's price now.
  int needUnlockCoin = 0;

  /// Sets the screen up and fades it in.
  void Show();
  /// Fades it out.
  void Hide();
  /// Shows the first part's skins, works out the egg's price and the buttons.
  void Init();
  /// Shows one part's skins (rebuilt only when the part changes) and its share.
  void CreateSkinItems(const std::shared_ptr<Orvane::SkinGroup>& group);
  /// True when the coins cover the egg.
  bool CanUnlockWithGold() const;
  /// Buys an egg with coins and hatches it.
  void OnClickUnlockWithGold();
  /// Gets an egg for a rewarded video.
  void OnClickUnlockWithReward();
  /// Wears an available skin.
  void OnClickSkin(const std::shared_ptr<Orvane::Skin>& skin);
  /// Does nothing.
  void OnLongPressSkin(const std::shared_ptr<Orvane::Skin>&) {}
  /// Refreshes after the egg dialog.
  void OnCloseDialog() { Init(); }
  /// Leaves the screen.
  void OnClickReturnButton() { Hide(); }

  void Update() override;

 private:
  void RefreshItems();
  void MarkTabs();
  void ShowGauge();
  int64_t Balance() const;
};
