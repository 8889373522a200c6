#include "engine/physics/LayeredBroadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <bit>
#include <cstdint>
#include <new>

namespace engine {
namespace {

// Hands every box a search meets to the pair cache, paired with the entry
// searched for, and counts it as Bullet's own searches do (the count sets
// how many cached pairs the next clean-up re-checks).
struct PairAdder final : btDbvt::ICollide {
  PairAdder(btOverlappingPairCache& cache, int& found, const btDbvtNode& searched)
      : pairs(cache), count(found), leaf(searched) {}
  void Process(const btDbvtNode* n) override {
    if (n == &leaf) return;
    pairs.addOverlappingPair(static_cast<btDbvtProxy*>(n->data), static_cast<btDbvtProxy*>(leaf.data));
    ++count;
  }
  btOverlappingPairCache& pairs;
  int& count;
  const btDbvtNode& leaf;
};

// Hands every box met to a ray or box search's callback.
struct Finder final : btDbvt::ICollide {
  explicit Finder(btBroadphaseAabbCallback& c) : callback(c) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btDbvtProxy*>(leaf->data)); }
  btBroadphaseAabbCallback& callback;
};

}  // namespace

LayeredBroadphase::LayeredBroadphase() = default;

LayeredBroadphase::~LayeredBroadphase() = default;

int LayeredBroadphase::TreeLayer(int group, int mask) {
  const auto bits = static_cast<uint32_t>(group);
  if (std::popcount(bits) != 1 || (bits & static_cast<uint32_t>(mask)) != 0) return -1;
  return std::countr_zero(bits);
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int group, int mask, btDispatcher* dispatcher) {
  const int layer = TreeLayer(group, mask);
  if (layer < 0) {
    // Bullet searches its own trees for the new entry; the layer trees are ours to search.
    auto* proxy = static_cast<btDbvtProxy*>(
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher));
    if (!m_deferedcollide) PairUp(*proxy, -1);
    return proxy;
  }
  auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
  proxy->stage = kLayerStage + layer;
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = layerTrees_[static_cast<size_t>(layer)].insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
  usedLayers_ |= 1u << layer;
  if (!m_deferedcollide) PairUp(*proxy, layer);
  return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (proxy->stage < kLayerStage) {
    btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
    return;
  }
  layerTrees_[static_cast<size_t>(proxy->stage - kLayerStage)].remove(proxy->leaf);
  m_paircache->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  btAlignedFree(proxy);
  m_needcleanup = true;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (proxy->stage < kLayerStage) {
    // Bullet searches its trees again (and asks for a clean-up) only when
    // the box left the fattened one it keeps; then we search ours too.
    const bool cleanup = m_needcleanup;
    m_needcleanup = false;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    const bool searched = m_needcleanup;
    m_needcleanup = cleanup || searched;
    if (searched && !m_deferedcollide) PairUp(*proxy, -1);
    return;
  }
  const int layer = proxy->stage - kLayerStage;
  btDbvt& tree = layerTrees_[static_cast<size_t>(layer)];
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  bool moved = true;
  if (Intersect(proxy->leaf->volume, box)) {
    // The same fattening and look-ahead as Bullet's own moving entries.
    const btVector3 delta = aabbMin - proxy->m_aabbMin;
    btVector3 velocity((aabbMax - aabbMin) / 2 * m_prediction);
    for (int i = 0; i < 3; ++i) {
      if (delta[i] < 0) velocity[i] = -velocity[i];
    }
    moved = tree.update(proxy->leaf, box, velocity, gDbvtMargin);
  } else {
    tree.update(proxy->leaf, box);
  }
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  if (!moved) return;
  m_needcleanup = true;
  if (!m_deferedcollide) PairUp(*proxy, layer);
}

void LayeredBroadphase::PairUp(btDbvtProxy& proxy, int ownLayer) {
  // A tree against one box, in the order Bullet's own tree-against-leaf search visits it.
  PairAdder adder(*m_paircache, m_newpairs, *proxy.leaf);
  const btDbvtVolume& box = proxy.leaf->volume;
  auto search = [&](const btDbvt& tree) {
    if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, box, stack_, adder);
  };
  if (ownLayer >= 0) {
    search(m_sets[FIXED_SET]);
    search(m_sets[DYNAMIC_SET]);
  }
  for (uint32_t rest = usedLayers_; rest != 0; rest &= rest - 1) {
    const int layer = std::countr_zero(rest);
    if (layer != ownLayer) search(layerTrees_[static_cast<size_t>(layer)]);
  }
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
  btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
  Finder finder(callback);
  for (uint32_t rest = usedLayers_; rest != 0; rest &= rest - 1) {
    const btDbvt& tree = layerTrees_[static_cast<size_t>(std::countr_zero(rest))];
    if (!tree.m_root) continue;
    tree.rayTestInternal(tree.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                         callback.m_lambda_max, aabbMin, aabbMax, rayStack_, finder);
  }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                 btBroadphaseAabbCallback& callback) {
  btDbvtBroadphase::aabbTest(aabbMin, aabbMax, callback);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
  Finder finder(callback);
  for (uint32_t rest = usedLayers_; rest != 0; rest &= rest - 1) {
    const btDbvt& tree = layerTrees_[static_cast<size_t>(std::countr_zero(rest))];
    if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, bounds, stack_, finder);
  }
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // The layer trees are kept in shape the way Bullet keeps its moving one.
  for (uint32_t rest = usedLayers_; rest != 0; rest &= rest - 1) {
    btDbvt& tree = layerTrees_[static_cast<size_t>(std::countr_zero(rest))];
    tree.optimizeIncremental(1 + (tree.m_leaves * m_dupdates) / 100);
  }
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  btDbvtBroadphase::getBroadphaseAabb(aabbMin, aabbMax);
  for (uint32_t rest = usedLayers_; rest != 0; rest &= rest - 1) {
    const btDbvt& tree = layerTrees_[static_cast<size_t>(std::countr_zero(rest))];
    if (!tree.m_root) continue;
    aabbMin.setMin(tree.m_root->volume.Mins());
    aabbMax.setMax(tree.m_root->volume.Maxs());
  }
}

void LayeredBroadphase::resetPool(btDispatcher* dispatcher) {
  // Bullet renumbers its entries only when it holds none; so do we.
  for (const btDbvt& tree : layerTrees_) {
    if (tree.m_leaves != 0) return;
  }
  btDbvtBroadphase::resetPool(dispatcher);
}

}  // namespace engine
