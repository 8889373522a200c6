/*
 * Keeps two lists that AddDinosaur fills together: one finds a dinosaur's fill image, the other
 * pairs its transform with the ring to move. SetFillAmount goes through the first; LevelUp, Death
 * and LateUpdate go through the second. Death drops only the second entry, so the first still
 * marks the dinosaur as known.
 */
#include "game/presentation/PlayerCircleViewer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/dinosaurs/Dinosaur.h"

using engine::Vector3;

namespace {
// Lifted a little off the ground, so the ring never flickers into the road.
constexpr float kRingHeight = 0.1f;
}  // namespace

PlayerCircleViewer* PlayerCircleViewer::Find() {
  return Exists() ? Instance() : engine::FindObjectOfType<PlayerCircleViewer>();
}

engine::Image* PlayerCircleViewer::ImageOf(const Dinosaur& dinosaur) const {
  for (const FillImage& f : images) {
    if (f.dinosaur.Get() == &dinosaur) return f.image.Get();
  }
  return nullptr;
}

engine::Transform* PlayerCircleViewer::RingOf(const Dinosaur& dinosaur) const {
  for (const Circle& c : circles) {
    if (c.dinosaur.Get() == &dinosaur.transform()) return c.ring.Get();
  }
  return nullptr;
}

void PlayerCircleViewer::AddDinosaur(Dinosaur& dinosaur, const engine::Color& color) {
  // A dinosaur already listed is only recoloured: its fill stays as it is and no second ring is
  // made, even after Death has taken its circle away.
  auto known = std::find_if(images.begin(), images.end(), [&](const FillImage& f) { return f.dinosaur.Get() == &dinosaur; });
  if (known != images.end()) {
    if (known->image) known->image->SetColor(color);
    return;
  }
  if (!ringTemplate) return;
  engine::GameObject* ring = ringTemplate(transform());
  if (!ring) return;
  ring->transform().SetLocalPosition({0, kRingHeight, 0});
  engine::Image* image = ring->GetComponentInChildren<engine::Image>(true);
  if (image) {
    image->SetColor(color);
    image->SetFillAmount(0.0f);
  }
  // Listed even when the ring has no image; ImageOf then gives null and SetFillAmount does
  // nothing.
  images.push_back({&dinosaur, image});
  circles.push_back({&dinosaur.transform(), &ring->transform()});
}

void PlayerCircleViewer::SetFillAmount(const Dinosaur& dinosaur, float rate) {
  if (engine::Image* image = ImageOf(dinosaur)) image->SetFillAmount(rate);
}

void PlayerCircleViewer::LevelUp(const Dinosaur& dinosaur) {
  // Copies the dinosaur's scale outright instead of multiplying, so a repeated call does not grow
  // the ring twice.
  if (engine::Transform* ring = RingOf(dinosaur)) ring->SetLocalScale(dinosaur.transform().localScale());
}

void PlayerCircleViewer::Death(const Dinosaur& dinosaur) {
  auto it = std::find_if(circles.begin(), circles.end(),
                         [&](const Circle& c) { return c.dinosaur.Get() == &dinosaur.transform(); });
  if (it == circles.end()) return;
  if (it->ring) engine::Object::Destroy(&it->ring->gameObject());
  circles.erase(it);
}

void PlayerCircleViewer::LateUpdate() {
  for (const Circle& c : circles) {
    // Either object may be destroyed while the entry is still listed, so both are tested. The lift
    // is not scaled: the ring sits 0.1 above the dinosaur's position at any size.
    if (c.ring && c.dinosaur) c.ring->SetPosition(c.dinosaur->position() + Vector3{0, kRingHeight, 0});
  }
}
