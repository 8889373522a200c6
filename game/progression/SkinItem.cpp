/*
 * Draws one skin's state on its button and passes clicks on to the selector. Locked skins are
 * passed on too, as the selector decides whether a skin can be worn.
 */
#include "game/progression/SkinItem.h"

#include "framework/user/Skin.h"
#include "game/progression/SkinSelector.h"

void SkinItem::OnClick() {
  if (selector && skin) selector->OnClickSkin(skin);
}

void SkinItem::Refresh() {
  if (!skin) return;
  if (skinImage) skinImage->sprite = skin->Thumbnail;
  const bool available = skin->IsAvailable();
  if (thumbnail && selector) {
    thumbnail->normalColor = available ? selector->availableColor : selector->unavailableColor;
    // Hovering would otherwise switch to a highlight colour that no longer tells available and
    // locked skins apart.
    thumbnail->highlightedColor = thumbnail->normalColor;
    // The button shows its colour through its graphic; tint it now, not on the next hover.
    if (thumbnail->targetGraphic) thumbnail->targetGraphic->SetTint(thumbnail->normalColor);
  }
  if (skinImage) skinImage->SetTint(available ? engine::Color::white() : engine::Color(0.25f, 0.25f, 0.3f, 1));
  if (lockMark) lockMark->SetActive(!available);
  if (selectedMark) selectedMark->SetActive(skin->IsSelected);
}
