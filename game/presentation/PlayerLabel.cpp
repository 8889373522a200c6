/*
 * Styles the text once on waking, then in each late update places the label from its dinosaur's
 * position, with an offset chosen by whether a match has started.
 */
#include "game/presentation/PlayerLabel.h"

#include "engine/render/TextMesh.h"
#include "game/dinosaurs/Dinosaur.h"
#include "game/match/Game.h"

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
  const bool playing = Game::Exists() && Game::Instance()->IsStarted;
  // The offset follows the body's world scale: at scale 2 the default play offset (0, 0.4, -2.9)
  // becomes (0, 0.8, -5.8).
  transform().SetPosition(body.position() + (playing ? offset : titleOffset) * body.lossyScale().y);
}
