#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticShadowCache.h"

using namespace engine;

class StaticShadowCacheTest : public EngineTest {
 protected:
  MeshRenderer* Make(const Vector3& at) {
    auto* r = GameObject::Create("Caster")->AddComponent<MeshRenderer>();
    r->mesh = mesh_;
    r->transform().SetPosition(at);
    return r;
  }
  uint64_t SignatureOf(MeshRenderer& r) {
    DrawList list;
    r.CollectDraws(list, *camera_);
    return StaticShadowCache::Signature(list.opaque().data(), list.opaque().size());
  }
  // One frame of the shadow pass: every caster noted, then the kept depth
  // drawn again if it no longer holds. True when it was drawn again.
  bool Frame(const std::vector<MeshRenderer*>& casters, int* still = nullptr) {
    cache_.BeginFrame();
    int n = 0;
    for (MeshRenderer* r : casters) n += cache_.Note(*r, SignatureOf(*r)) ? 1 : 0;
    if (still) *still = n;
    if (!cache_.NeedsRedraw()) return false;
    cache_.MarkDrawn();
    return true;
  }
  void SetUp() override {
    EngineTest::SetUp();
    camera_ = GameObject::Create("Cam")->AddComponent<Camera>();
  }
  std::shared_ptr<Mesh> mesh_ = Mesh::Box();
  Camera* camera_ = nullptr;
  StaticShadowCache cache_;
};

TEST_F(StaticShadowCacheTest, StandingCastersAreDrawnOnceAndKept) {
  std::vector<MeshRenderer*> city = {Make({0, 0, 0}), Make({5, 0, 0}), Make({0, 0, 5})};
  int redraws = 0, still = 0;
  for (int i = 0; i < 40; ++i) redraws += Frame(city, &still) ? 1 : 0;
  EXPECT_EQ(still, 3);
  // Once while nothing had settled yet, once when all three had.
  EXPECT_EQ(redraws, 2);
}

TEST_F(StaticShadowCacheTest, ACasterThatMovesOrGoesRedrawsTheKeptDepth) {
  std::vector<MeshRenderer*> city = {Make({0, 0, 0}), Make({5, 0, 0}), Make({0, 0, 5})};
  for (int i = 0; i < 20; ++i) Frame(city);
  ASSERT_FALSE(Frame(city));
  // Kicked: it leaves the kept set at once and is drawn as a mover.
  city[1]->transform().SetPosition({5, 0.5f, 0});
  int still = 0;
  EXPECT_TRUE(Frame(city, &still));
  EXPECT_EQ(still, 2);
  // While it keeps moving, the kept depth stays as it is.
  for (int i = 0; i < 5; ++i) {
    city[1]->transform().SetPosition({5, 0.5f + 0.1f * static_cast<float>(i + 1), 0});
    EXPECT_FALSE(Frame(city));
  }
  // It comes to rest: kept again after its rest frames, drawn once.
  int redraws = 0;
  for (int i = 0; i < StaticShadowCache::kRestFrames + 2; ++i) redraws += Frame(city) ? 1 : 0;
  EXPECT_EQ(redraws, 1);
  // Gone (knocked down and put away): the kept depth loses it.
  std::vector<MeshRenderer*> standing = {city[0], city[2]};
  EXPECT_TRUE(Frame(standing));
  EXPECT_FALSE(Frame(standing));
  // The map moved: everything is drawn again.
  cache_.Invalidate();
  EXPECT_TRUE(Frame(standing));
}
