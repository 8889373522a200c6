#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

/// What kind of shadows a light casts.
enum class LightShadows { None, Soft };

/// The sun: a directional light shining along its transform's forward.
/// The first enabled one lights the world and casts the shadows.
class Light : public Behaviour {
 public:
  Color color = Color::FromBytes(255, 244, 229);
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  /// How dark a full shadow is, 0 (none) to 1 (black but for ambient).
  float shadowStrength = 0.65f;
  /// Shadows are drawn this far around the point the main camera looks at.
  float shadowDistance = 45.0f;

  /// The light that lights the world, or null (then only ambient light).
  static Light* main();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<Light*>& Registry();
};

}  // namespace engine
