#include "game/presentation/PlayerLabel.h"

#include "engine/render/TextMesh.h"
#include "game/dinosaurs/Dinosaur.h"

namespace {
const engine::Color kPlayerOutline = engine::Color::FromBytes(20, 92, 210);
}  // namespace

void PlayerLabel::Awake() {
  auto* text = GetComponent<engine::TextMesh>();
  if (!text) return;
  text->fontSize = fontSize;
  text->outlineWidth = 0.22f;
  text->outlineColor = kPlayerOutline;
  text->drawOnTop = true;
}

void PlayerLabel::LateUpdate() {
  if (!dinosaur) return;
  const engine::Transform& body = dinosaur->transform();
  transform().SetPosition(body.position() + offset * body.lossyScale().y);
}
