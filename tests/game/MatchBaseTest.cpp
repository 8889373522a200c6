/*
 * Tests the small tools that match screens are built from: managers that create themselves, timed
 * interpolation, easing curves, fading canvas groups, a button pulse and blinking text. No game
 * scene is loaded; a bare host object made in SetUp runs the sequences. The timed tests start an
 * effect, check what must hold at once, then step frames of a thirtieth of a second and check how
 * it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/match/AutoCreateSingletonComponent.h"
#include "game/match/BlinkText.h"
#include "game/match/CanvasGroupExtensions.h"
#include "game/match/Easing.h"
#include "game/match/LerpUtil.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Passing itself as the template argument ties the inherited instance handling to this type. An
// empty body is enough to test it.
class SampleManager : public AutoCreateSingletonComponent<SampleManager> {};
// Adds nothing to Behaviour. Sequences need a living component to run on, and this is the plainest
// one.
class Host : public Behaviour {};

class MatchBaseTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

TEST_F(MatchBaseTest, ManagerIsCreatedOnFirstAccess) {
  EXPECT_FALSE(SampleManager::Exists()) << "Exists never creates";
  // Asked twice on purpose: had the first call created a manager, this one would report it.
  EXPECT_FALSE(SampleManager::Exists());
  // Capturing starts before the first access, because the creation message is logged during it.
  LogCapture info;
  SampleManager* m = SampleManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name(), "SampleManager");
  EXPECT_EQ(info.lines, (std::vector<std::string>{"create singleton object: SampleManager"}));
  EXPECT_EQ(SampleManager::Instance(), m);
  // Destruction takes effect with the step that follows. After that the manager must count as
  // absent and the next access must build another, not hand back the dead one.
  Object::Destroy(&m->gameObject());
  Step();
  EXPECT_FALSE(SampleManager::Exists());
  EXPECT_NE(SampleManager::Instance(), nullptr);
}

TEST_F(MatchBaseTest, DuplicateManagerDestroysItsObject) {
  SampleManager* first = SampleManager::Instance();
  GameObject* other = GameObject::Create("other");
  SampleManager* second = other->AddComponent<SampleManager>();
  EXPECT_EQ(SampleManager::Instance(), second) << "the creation handler takes over the instance";
  // A true result marks the duplicate, not the valid manager. The second component has become the
  // instance and gets false, while the first gets true and has its object destroyed.
  EXPECT_FALSE(second->CheckInstance());
  EXPECT_TRUE(first->CheckInstance());
  // Taken while the object is still alive, so that the Ref can be seen to go empty after the step.
  Ref<GameObject> firstObject(&first->gameObject());
  Step();
  EXPECT_FALSE(firstObject);
}

TEST_F(MatchBaseTest, LerpStartsAtZeroAndEndsAtExactlyOne) {
  std::vector<float> progress;
  LerpUtil::StartLerp(*host, 0.2f, [&](float p) { progress.push_back(p); });
  Step(10);
  // 0.2 s is six frames, so the callback should see 0, 1/6, 2/6 and so on up to 1, seven values in
  // all. One more or less is allowed for rounding of the frame time.
  ASSERT_GE(progress.size(), 6u);
  ASSERT_LE(progress.size(), 8u);
  EXPECT_EQ(progress.front(), 0.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_NEAR(progress[1], 1.0f / 6.0f, 1e-3f);
  // Strictly rising values also rule out a repeated final 1.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
  std::vector<float> instant;
  // With no duration the callback gets a single 1 during StartSequence itself, before any frame,
  // and there is no starting 0.
  host->StartSequence(LerpUtil::Lerp(0.0f, [&](float p) { instant.push_back(p); }));
  EXPECT_EQ(instant, (std::vector<float>{1.0f}));
}

TEST_F(MatchBaseTest, EasingCurvesHitTheirEnds) {
  using Curve = float (*)(float, float);
  // The curves take elapsed time and duration and return progress from 0 to 1. A duration of 2
  // exposes a curve that forgets to divide by it.
  const Curve curves[] = {&Easing::SineInOut, &Easing::SineIn, &Easing::SineOut, &Easing::CircInOut};
  for (Curve c : curves) {
    EXPECT_NEAR(c(0.0f, 2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(c(2.0f, 2.0f), 1.0f, 1e-6f);
  }
  // Only the two symmetric curves pass through one half at the midpoint. SineIn is still near 0.29
  // there and SineOut already near 0.71.
  EXPECT_NEAR(Easing::SineInOut(1.0f, 2.0f), 0.5f, 1e-6f);
  EXPECT_NEAR(Easing::CircInOut(1.0f, 2.0f), 0.5f, 1e-6f);
}

TEST_F(MatchBaseTest, AnimHideStopsInputAtOnceButFades) {
  auto* group = GameObject::Create("screen")->AddComponent<CanvasGroup>();
  CanvasGroupExtensions::Show(*group);
  // The first three checks come before any step, so they see the state left by the call itself:
  // input is off while the screen is still fully visible, and a tap during the fade cannot reach
  // it.
  CanvasGroupExtensions::AnimHide(*group, *host);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(group->interactable);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // Three of the six frames or so that the fade needs, so it must still be under way. The five
  // after that carry it past the end.
  Step(3);
  EXPECT_GT(group->alpha, 0.0f);
  Step(5);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(MatchBaseTest, AnimShowDropsToZeroThenFadesIn) {
  auto* group = GameObject::Create("screen")->AddComponent<CanvasGroup>();
  CanvasGroupExtensions::Show(*group);
  // Show is followed by switching this off by hand, so finding it on at the end proves that
  // AnimShow turned it on itself.
  group->interactable = false;
  CanvasGroupExtensions::AnimShow(*group, *host);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  Step(8);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->interactable);
}

TEST_F(MatchBaseTest, ButtonPulseSqueezesAndComesBack) {
  GameObject* button = GameObject::Create("button");
  std::vector<float> scales;
  LerpUtil::ExpandButton(*host, button->transform(), 0.85f, 0.2f);
  for (int i = 0; i < 8; ++i) {
    // Sampled before each step, so the first value is the scale right after the call. Eight frames
    // cover the whole pulse of 0.2 s, and the smallest sample must be the full squeeze.
    scales.push_back(button->transform().localScale().x);
    Step();
  }
  EXPECT_NEAR(*std::min_element(scales.begin(), scales.end()), 0.85f, 1e-4f);
  EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-6f);
}

TEST_F(MatchBaseTest, BlinkingTextStopsQuietlyWhenDestroyed) {
  GameObject* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  auto* blink = go->AddComponent<BlinkText>();
  // Sets the floor that the alpha may not go below while blinking.
  blink->min = 0.2f;
  Step(10);
  EXPECT_GE(text->color().a, 0.2f);
  EXPECT_LT(text->color().a, 1.0f);
  // Capturing begins only now, so that just the messages caused by the destruction are judged,
  // warnings included.
  LogCapture errors(LogLevel::Warning);
  Object::Destroy(go);
  Step(30);
  EXPECT_TRUE(errors.lines.empty());
  // The blinking loop must have ended along with its object. A sequence still counted here would
  // be running for a text that no longer exists.
  EXPECT_EQ(engine().sequences().RunningCount(), 0u);
}

}  // namespace
