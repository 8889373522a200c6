/*
 * Runs particle bursts and text meshes inside a stepped engine and checks what can be seen from
 * outside: counts, bounds, colour and whether the object still exists. Time moves only through
 * Step, at 30 frames a second, so frame counts stand for exact durations.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"

using namespace engine;

class EffectsTest : public EngineTest {};

TEST_F(EffectsTest, ABurstLivesItsLifetimeThenRunsItsStopAction) {
  GameObject* go = GameObject::Create("Burst");
  auto* burst = go->AddComponent<ParticleBurst>();
  burst->count = 25;
  burst->lifetime = 0.5f;
  burst->stopAction = BurstStopAction::Destroy;
  // The Ref turns false once the object is destroyed, which the raw pointers cannot show. After
  // the long step neither go nor burst may be used.
  Ref<GameObject> ref = go;
  Step(1);  // Start plays on awake
  EXPECT_EQ(burst->particleCount(), 25);
  EXPECT_TRUE(burst->isPlaying());
  Step(30);  // a second: every particle (at most 0.6 s) is gone
  EXPECT_FALSE(ref) << "the spent burst removed its object";
}

TEST_F(EffectsTest, ParticlesFlyOutAndFall) {
  GameObject* go = GameObject::Create("Burst");
  auto* burst = go->AddComponent<ParticleBurst>();
  burst->playOnAwake = false;
  burst->spread = 0;  // straight up
  // Long enough that no particle dies in the 63 frames, about 2.1 seconds, stepped below.
  burst->lifetime = 10;
  burst->Emit(5);
  EXPECT_EQ(burst->particleCount(), 5);
  Step(3);
  EXPECT_GT(burst->bounds().max().y, 0.1f);
  Step(60);
  EXPECT_LT(burst->bounds().min().y, 0.0f) << "gravity brings them down";
  burst->Clear();
  EXPECT_FALSE(burst->isPlaying());
}

TEST_F(EffectsTest, TextMeshBoundsGrowWithTheTextAndSitOnTheAnchor) {
  auto* t = GameObject::Create("Label")->AddComponent<TextMesh>();
  t->SetText("Lv.1");
  Bounds small = t->bounds();
  t->SetText("Lv.1000");
  Bounds wide = t->bounds();
  // Seven characters against four would be 1.75 times as wide if they were equal; 1.4 leaves room
  // for narrow ones.
  EXPECT_GT(wide.size().x, small.size().x * 1.4f);
  EXPECT_NEAR(wide.center.x, 0.0f, 1e-3f) << "middle-centre text is centred on its object";
  EXPECT_NEAR(wide.size().y, t->size().y, 1e-4f);
  t->fontSize *= 2;
  // Twice the font size should give about twice the width; the slack is a fifth of the earlier
  // width.
  EXPECT_NEAR(t->bounds().size().x, wide.size().x * 2, wide.size().x * 0.2f);
  t->SetColor(Color::red());
  EXPECT_EQ(t->color(), Color::red());
}
