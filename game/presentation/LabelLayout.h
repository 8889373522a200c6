#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class TextMesh;
}  // namespace engine
class Dinosaur;

/// Keeps the rivals' name labels readable: upright and facing the camera
/// whatever the body does (a knock-back spins it), no smaller or larger on
/// screen than a set band however big the rival grows, off the score and
/// clock at the top, clear of each other and of the player's own label,
/// and hidden while a panel covers the world.
class LabelLayout : public engine::Behaviour {
 public:
  /// Height of the label over the feet, in metres at scale 1.
  float height = 4.6f;
  /// The label's em on screen, as shares of the screen's shorter side.
  float minEm = 0.028f;
  float maxEm = 0.05f;
  /// The top of the screen the interface's numbers take, in reference
  /// pixels of the 1080 x 1920 canvas.
  float hudBand = 250.0f;
  /// The bottom of the screen the banner takes, in the same pixels.
  float bottomBand = 110.0f;

  void LateUpdate() override;

  /// A label's rectangle on screen, in pixels (x, y: centre; w, h: size).
  struct Box {
    float x, y, w, h;
    bool Overlaps(const Box& o) const;
  };
  /// Moves box up (or, with no room under the top band, down) until it
  /// overlaps none of placed, and keeps it between the bottom and top bands.
  /// Returns the moved box.
  static Box Resolve(Box box, const std::vector<Box>& placed, float top, float bottom);

 private:
  struct Entry {
    engine::TextMesh* text;
    Dinosaur* dino;
    float depth;
  };
  void Place(const Entry& e, const engine::Camera& cam, float top, float bottom);
  std::vector<Entry> entries_;  // kept between frames, so a frame allocates nothing
  std::vector<Box> placed_;
};
