#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <cstdint>

namespace engine {

/// Bullet's tree broadphase, with one more tree for each layer that ignores
/// itself. A body all on such a layer (a crowd on the Human layer) sits in
/// its layer's tree, and a search for what it meets skips that tree: crowds
/// never pair, so in a dense crowd their boxes, which overlap by the dozen,
/// are never handed to the pair filter at all. Everything else stays in
/// Bullet's two trees and searches the layer trees as well.
///
/// A body's tree follows its broadphase entry's filter group and mask (its
/// layer bits and the layers they collide with); a body that changes layer,
/// or a change of the collision matrix, makes a new entry.
class LayeredBroadphase final : public btDbvtBroadphase {
 public:
  LayeredBroadphase();
  ~LayeredBroadphase() override;
  LayeredBroadphase(const LayeredBroadphase&) = delete;
  LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

  /// See btBroadphaseInterface.
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void resetPool(btDispatcher* dispatcher) override;

  /// The layer whose tree a filter group and mask put a body in, or -1 for
  /// Bullet's own trees.
  static int TreeLayer(int group, int mask);

 private:
  static constexpr int kLayers = 32;
  // Stage numbers of entries in a layer tree, above Bullet's own stages.
  static constexpr int kLayerStage = STAGECOUNT + 1;

  // Pairs the entry with every other entry its box meets, in every tree but its own layer's.
  void PairUp(btDbvtProxy& proxy, int ownLayer);

  std::array<btDbvt, kLayers> layerTrees_;
  uint32_t usedLayers_ = 0;
  btNodeStack stack_;
  btAlignedObjectArray<const btDbvtNode*> rayStack_;
};

}  // namespace engine
