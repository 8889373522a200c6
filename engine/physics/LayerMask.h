#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers as a bit mask, and the table of layer names. The names
/// are project data like the tag list: the engine names layers 0 to 5, the
/// game names its own (from 10 up) once at start-up with SetLayerName.
struct LayerMask {
  /// One bit per layer.
  int value = 0;

  /// Number of layers.
  static constexpr int kLayerCount = 32;
  /// Every layer.
  static constexpr int kAllLayers = ~0;
  /// Every layer but "Ignore Raycast" (2): what ray casts use by default.
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}  // NOLINT(google-explicit-constructor): reads like an int
  constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" when it has none.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  /// Names a layer (0 to 31); an empty name clears it. Logs and ignores a
  /// layer out of range.
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
