#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Orvane {

/// What a skin puts on: a named asset with its picture. The game derives its
/// looks from this; the framework itself needs only the name and the picture.
class SkinObject {
 public:
  /// An asset of that name, without a picture.
  explicit SkinObject(std::string assetName) : name(std::move(assetName)) {}
  virtual ~SkinObject() = default;

  /// The asset's name; part of every stored skin name.
  const std::string& Name() const { return name; }
  /// The picture shown for the skin (may be null).
  std::shared_ptr<engine::Sprite> thumbnail;

 private:
  std::string name;
};

}  // namespace Orvane
