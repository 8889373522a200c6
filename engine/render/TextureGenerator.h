#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

/// Kinds of pattern a dinosaur skin can carry.
enum class SkinPattern { Spots, Stripes, Scales, Plain };

/// The game's art is generated, not loaded: these make the textures and the
/// interface shapes from a few numbers. Same arguments, same pixels.
class TextureGenerator {
 public:
  /// A board of cells x cells squares of two colours.
  static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);
  /// Bands of two colours; vertical bands run up the texture.
  static std::shared_ptr<Texture> Stripes(int size, int stripes, const Color& a, const Color& b, bool vertical);
  /// A building front: a wall with rows of windows, some of them lit.
  /// The texture repeats once per floor band, so tile it by the floor count.
  static std::shared_ptr<Texture> BuildingWindows(int columns, int rows, const Color& wall, const Color& window,
                                                  const Color& lit, uint32_t seed);
  /// A skin of a base colour with a pattern in the accent colour.
  static std::shared_ptr<Texture> Skin(SkinPattern pattern, const Color& base, const Color& accent, uint32_t seed);
  /// A white disc whose rim fades over softness (0 hard, 1 fully soft).
  static std::shared_ptr<Texture> Circle(int size, float softness);
  /// A white ring of the given thickness (fraction of the radius).
  static std::shared_ptr<Texture> Ring(int size, float thickness);
  /// A white rounded rectangle filling the texture; radius in pixels.
  static std::shared_ptr<Texture> RoundedRect(int width, int height, int radius);
  /// A white marker pointing right: a disc with a point on its right side,
  /// for arrows that turn toward what they show.
  static std::shared_ptr<Texture> Arrow(int size);
  /// An on/off switch picture (width twice the height): a pill of the track
  /// colour with a white knob at the right when on, at the left when off.
  static std::shared_ptr<Texture> Switch(int height, bool on, const Color& track);
  /// The mark of a rewarded video: a rounded screen with a play triangle cut out.
  static std::shared_ptr<Texture> VideoMark(int size);
  /// A top-to-bottom blend of two colours.
  static std::shared_ptr<Texture> VerticalGradient(int height, const Color& bottom, const Color& top);
};

}  // namespace engine
