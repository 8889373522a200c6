#include "game/scene/UiFactory.h"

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
std::shared_ptr<engine::Sprite> RoundedSprite() {
  static auto sprite = engine::Sprite::Create(engine::TextureGenerator::RoundedRect(128, 128, 36));
  return sprite;
}
}  // namespace

GameObject* UiFactory::Canvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  return go;
}

RectTransform* UiFactory::Rect(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                               const Vector2& offset, const Vector2& size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(offset);
  rt->SetSizeDelta(size);
  return rt;
}

engine::CanvasGroup* UiFactory::Screen(engine::Transform& parent, const std::string& name) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, &parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  return go->AddComponent<engine::CanvasGroup>();
}

engine::Image* UiFactory::Panel(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                                const Vector2& offset, const Vector2& size, const engine::Color& color,
                                bool rounded) {
  RectTransform* rt = Rect(parent, name, anchor, offset, size);
  auto* image = rt->gameObject().AddComponent<engine::Image>();
  if (rounded) image->sprite = RoundedSprite();
  image->SetColor(color);
  return image;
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
  label->raycastTarget = false;
  return label;
}

engine::Button* UiFactory::Button(engine::Transform& parent, const std::string& name, const std::string& caption,
                                  const Vector2& anchor, const Vector2& offset, const Vector2& size,
                                  const engine::Color& color) {
  engine::Image* image = Panel(parent, name, anchor, offset, size, color);
  auto* button = image->gameObject().AddComponent<engine::Button>();
  button->targetGraphic = image;
  Label(image->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, static_cast<int>(size.y * 0.42f));
  return button;
}

engine::InputField* UiFactory::NameField(engine::Transform& parent, const std::string& name, const Vector2& anchor,
                                         const Vector2& offset, const Vector2& size) {
  engine::Image* box = Panel(parent, name, anchor, offset, size, engine::Color(1, 1, 1, 0.92f));
  auto* field = box->gameObject().AddComponent<engine::InputField>();
  field->textComponent = Label(box->transform(), "Text", "", {0.5f, 0.5f}, {0, 0}, size - Vector2{40, 0}, 52,
                               engine::Color::FromBytes(40, 44, 52));
  field->characterLimit = 14;
  return field;
}
