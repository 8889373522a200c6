#pragma once

#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class Camera;

/// The enabled cameras of one engine, in the order they were switched on.
/// Kept per engine (as a module) so that two engines never see each
/// other's cameras.
class CameraRegistry final : public EngineModule {
 public:
  ~CameraRegistry() override;

  /// The running engine's registry, made on first use.
  static CameraRegistry& Current();
  /// The running engine's registry, or null when no camera ever woke.
  static CameraRegistry* Find();

  /// Every enabled camera on an active object.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// Engine-internal: a camera starts or stops running.
  void Add(Camera& camera);
  void Remove(Camera& camera);

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace engine
