/*
 * Builds the basic interface elements the screens are put together from. Rect is the base: Panel,
 * Label, Button and NameField place themselves through it and then add their components, and the
 * latter two are a Panel with a Label inside. Canvas and Screen stand apart, as roots for the
 * others. Size must be set before rounding and font size before outlining, because RoundedShape
 * and Outline derive their values from them.
 */
#include "game/scene/UiFactory.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The shape's corner radius in its texture, and the edge nine-slicing keeps.
constexpr int kCornerPixels = 48;
// Four pixels more than the corner radius, so the whole curve lies in the unstretched corners. Of
// the 128 pixels, the middle 24 are left to stretch.
constexpr float kKeptEdge = 52.0f;
// Corners are this share of the shorter side, and never rounder than this.
constexpr float kCornerShare = 0.3f;
constexpr float kLargestCorner = 56.0f;

std::shared_ptr<engine::Sprite> RoundedSprite() {
  // Made on first use and shared by every rounded image; differences in corner size come from each
  // image's multiplier, not from the sprite.
  static auto sprite = engine::Sprite::CreateSliced(engine::TextureGenerator::RoundedRect(128, 128, kCornerPixels),
                                                    {kKeptEdge, kKeptEdge, kKeptEdge, kKeptEdge});
  return sprite;
}

const engine::Color kOutline(0.06f, 0.07f, 0.12f, 0.85f);

}  // namespace

GameObject* UiFactory::Canvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  // Halfway between following the width and following the height, so neither alone decides the
  // scale on screens of other proportions.
  scaler->matchWidthOrHeight = 0.5f;
  return go;
}

RectTransform* UiFactory::Rect(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                               const Vector2& offset, const Vector2& size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  // The cast holds because the object was created with a RectTransform as its transform.
  auto* rt = static_cast<RectTransform*>(&go->transform());
  // With both anchors on one point nothing stretches with the parent, so the size delta below is
  // the actual size.
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(offset);
  rt->SetSizeDelta(size);
  return rt;
}

engine::CanvasGroup* UiFactory::Screen(engine::Transform& parent, const std::string& name) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  // Anchors on opposite corners with a zero size delta make the rectangle follow its parent's full
  // size.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return go->AddComponent<engine::CanvasGroup>();
}

engine::Image* UiFactory::Panel(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                                const Vector2& offset, const Vector2& size, const engine::Color& color,
                                bool rounded) {
  RectTransform* rt = Rect(parent, name, anchor, offset, size);
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  // Must come after Rect has set the size, which the corner radius is computed from.
  if (rounded) RoundedShape(*image);
  return image;
}

// Picks a corner radius for the image's present size. Call it again if the size changes later, as
// the multiplier is not updated by itself.
void UiFactory::RoundedShape(engine::Image& image) {
  image.sprite = RoundedSprite();
  image.type = engine::ImageType::Sliced;
  Vector2 size = image.rectTransform()->rect().size();
  float radius = std::min(kLargestCorner, kCornerShare * std::min(size.x, size.y));
  // A higher multiplier draws the sprite's 48 pixel corners smaller. A 520 x 130 button gets a
  // radius of 39 and a multiplier of about 1.23; a large panel stops at 56 and gets about 0.86.
  // The floor of 4 avoids a division by zero for an empty rectangle.
  image.pixelsPerUnitMultiplier = static_cast<float>(kCornerPixels) / std::max(4.0f, radius);
}

void UiFactory::Outline(engine::Text& text) {
  // Grows with the font but never drops below 3: size 120 gives 6.6, while sizes up to 54 get the
  // minimum.
  text.outlineWidth = std::max(3.0f, static_cast<float>(text.fontSize) * 0.055f);
  text.outlineColor = kOutline;
}

engine::Text* UiFactory::WorldLabel(engine::Transform& parent, const std::string& name, const std::string& text,
                                    const Vector2& anchor, const Vector2& offset, const Vector2& size, int fontSize,
                                    const engine::Color& color, bool bold) {
  engine::Text* label = Label(parent, name, text, anchor, offset, size, fontSize, color, bold);
  Outline(*label);
  return label;
}

engine::Text* UiFactory::Label(engine::Transform& parent, const std::string& name, const std::string& text,
                               const Vector2& anchor, const Vector2& offset, const Vector2& size, int fontSize,
                               const engine::Color& color, bool bold) {
  RectTransform* rt = Rect(parent, name, anchor, offset, size);
  auto* label = rt->gameObject().AddComponent<engine::Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->SetColor(color);
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
  // Text lets the pointer through, so a caption does not block the button under it.
  label->raycastTarget = false;
  return label;
}

engine::Button* UiFactory::Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                                  const Vector2& anchor, const Vector2& offset, const Vector2& size,
                                  const engine::Color& color) {
  engine::Image* image = Panel(parent, name, anchor, offset, size, color);
  auto* button = image->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The caption's font follows the button's height, with the fraction cut off: a height of 130
  // gives size 54.
  Label(image->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, static_cast<int>(size.y * 0.42f));
  return button;
}

engine::InputField* UiFactory::NameField(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                                         const Vector2& offset, const Vector2& size) {
  engine::Image* box = Panel(parent, name, anchor, offset, size, engine::Color(1, 1, 1, 0.92f));
  auto* field = box->gameObject().AddComponent<engine::InputField>();
  // Forty units narrower than the box and centred in it, which leaves a margin of 20 at each end
  // of the typed name.
  field->textComponent = Label(box->transform(), "Text", "", {0.5f, 0.5f}, {0, 0}, size - Vector2{40, 0}, 52,
                               engine::Color::FromBytes(40, 44, 52));
  field->characterLimit = 14;
  return field;
}
