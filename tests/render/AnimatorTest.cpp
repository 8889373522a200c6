/*
 * Drives animators over small rigs and reads the outcome from the bones' local positions. Most
 * clips come from Lift, whose offset equals the clip's own time, so one height tells which state
 * is playing and how far it has run. Advance moves a single animator by a given number of seconds,
 * while Step runs whole engine frames of 1/30 s and is used where the camera or the engine's own
 * update matters. The later tests compare rigs with one another: those that share a clip must pose
 * like one sampling alone, and an unseen one must keep the same clocks as one stepped each frame.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PoseCulling.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A clip that moves one bone up by its own time, so tests can read the
// clip and its time straight off the bone.
AnimationClip Lift(const std::string& name, const std::string& bone, float length, bool loop, std::string next = "") {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  c.next = std::move(next);
  // Index 0 in the sampler below means the first name in this list, not the first bone registered
  // on the rig.
  c.bones = {bone};
  c.sample = [](float t, AnimationPose& pose) { pose.Offset(0, {0, t, 0}); };
  return c;
}

}  // namespace

// Builds a rig with Body under the root and Head under Body. The head rests at a height of 5 and
// the body at 0, so a bone put back to rest can be told from one merely zeroed.
class AnimatorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::Create("Rig");
    body = &GameObject::Create("Body", &go->transform())->transform();
    head = &GameObject::Create("Head", body)->transform();
    head->SetLocalPosition({0, 5, 0});
    anim = go->AddComponent<Animator>();
    // Without a fade a new state takes over fully within one Advance, so the tests can expect
    // exact heights. Tests about fading set their own duration.
    anim->crossFadeDuration = 0;
    anim->AddBone("Body", *body);
    anim->AddBone("Head", *head);
  }
  Transform* body = nullptr;
  Transform* head = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorTest, BoolParametersSwitchStates) {
  anim->AddState(Lift("Idle", "Body", 10, true));
  anim->AddState(Lift("Run", "Head", 10, true));
  anim->AddTransition("Idle", "Run", "Move", true);
  anim->AddTransition("Run", "Idle", "Move", false);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  anim->SetBool("Move", true);
  EXPECT_TRUE(anim->GetBool("Move"));
  // The switch and the step happen in the same call: Run starts at 0 and gets the full 0.5 s, so
  // the head stands at 5 + 0.5.
  anim->Advance(0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  EXPECT_NEAR(head->localPosition().y, 5.5f, 1e-4f) << "the head rises from its rest pose";
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f) << "the body went back to rest";
  anim->SetBool("Move", false);
  anim->Advance(0.25f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(head->localPosition().y, 5.0f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToANormalisedTimeAndSpeedScales) {
  anim->AddState(Lift("Idle", "Body", 2, true));
  anim->AddState(Lift("Bite", "Body", 2, false));
  // The last argument is a share of the clip's length: 0.5 of 2 s starts the state at 1 s.
  anim->Play("Bite", 0, 0.5f);
  AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Bite"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5f);
  anim->speed = 0.0f;
  Step(3);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f) << "speed 0 freezes";
  anim->speed = 2.0f;
  // Six frames are 0.2 s, doubled to 0.4 s of clip time. That is 0.2 of the 2 s length, which
  // takes 0.5 to 0.7.
  Step(6);  // 0.2 s of frames, doubled
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-3f);
}

TEST_F(AnimatorTest, AOneShotMovesOnToItsNextState) {
  anim->AddState(Lift("Idle", "Body", 1, true));
  anim->AddState(Lift("Bite", "Body", 0.4f, false, "Idle"));
  anim->AddState(Lift("Death", "Body", 1.0f, false));
  anim->Play("Bite");
  // 0.5 s runs past the 0.4 s clip, so the change to Idle has to happen inside this one call.
  anim->Advance(0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  anim->Play("Death");
  // The clip's time stops at its length, so three seconds still leave the body at 1.0 and not at
  // 3.0.
  anim->Advance(3.0f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Death")) << "no next: it holds";
  EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f) << "held at the last pose";
}

TEST_F(AnimatorTest, AnUpperLayerMovesOnlyTheBonesItTouches) {
  anim->AddState(Lift("Run", "Body", 10, true));
  AnimationClip bite = Lift("Bite", "Head", 10, true);
  // Adding a state to layer 1 is enough to create the layer. Its clock runs beside that of layer
  // 0, so after one second the body is at 1 and the head at 5 + 1.
  anim->AddState(bite, 1);
  anim->Advance(1.0f);
  EXPECT_EQ(anim->layerCount(), 2);
  EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(head->localPosition().y, 6.0f, 1e-4f);
}

TEST_F(AnimatorTest, BonesReturnToRestWhenDisabledAndPlayRejectsUnknownStates) {
  anim->AddState(ProceduralClips::Run());
  anim->Advance(0.1f);
  EXPECT_GT(body->localPosition().y, 0.0f) << "the run bobs the body";
  // Rest is restored by the disabling itself, with no Advance in between.
  anim->SetEnabled(false);
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-5f);
  // Captures warnings so the test can count them: the unknown name gives exactly one, and the
  // state already playing is left alone.
  LogCapture log(LogLevel::Warning);
  anim->Play("Fly");
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldPose) {
  anim->crossFadeDuration = 0.2f;
  anim->AddState(Lift("A", "Body", 100, true));
  anim->AddState(Lift("B", "Head", 100, true));
  anim->Advance(1.0f);
  anim->Play("B");
  // State A stood at 1.0 when B began, and 0.1 s is half of the 0.2 s fade. The body must
  // therefore be between rest and the 1.1 that A would have reached unblended.
  anim->Advance(0.1f);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_GT(body->localPosition().y, 0.1f) << "half of the old pose remains";
  EXPECT_LT(body->localPosition().y, 1.1f);
  // This takes the fade to 0.3 s, beyond its 0.2 s. B does not touch the body, so nothing of A may
  // remain on it.
  anim->Advance(0.2f);
  EXPECT_FALSE(anim->IsInTransition(0));
  EXPECT_NEAR(body->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(AnimatorTest, AClipFindsItsBonesOnceAndIgnoresOnesTheRigLacks) {
  // "Tail" is not on this rig; "Jaw" is added after the state.
  AnimationClip clip;
  clip.name = "Snap";
  clip.length = 10;
  // The sampler addresses bones by their place in this list, so the missing Tail still uses up
  // index 0 and Head stays at 1.
  clip.bones = {"Tail", "Head", "Jaw"};
  clip.sample = [](float t, AnimationPose& pose) {
    pose.Offset(0, {t, 0, 0});
    pose.Offset(1, {0, t, 0});
    pose.Offset(2, {0, 0, t});
    pose.Offset(7, {9, 9, 9});  // past the clip's list: ignored
  };
  anim->AddState(clip);
  // The jaw joins after AddState, so a lookup of bones done once at that moment would miss it.
  Transform* jaw = &GameObject::Create("Jaw", head)->transform();
  anim->AddBone("Jaw", *jaw);
  anim->Advance(1.0f);
  EXPECT_NEAR(head->localPosition().y, 6.0f, 1e-4f);
  EXPECT_NEAR(jaw->localPosition().z, 1.0f, 1e-4f) << "a bone added later is found too";
  EXPECT_EQ(body->localPosition(), Vector3::zero()) << "the missing tail moved nothing else";
}

TEST_F(AnimatorTest, ABoneThatHoldsStillIsNotRewritten) {
  anim->AddState(Lift("Death", "Body", 0.5f, false));
  anim->Advance(1.0f);
  ASSERT_NEAR(body->localPosition().y, 0.5f, 1e-5f);
  // Versions are compared because writing the same pose again would leave the positions equal and
  // go unnoticed.
  const uint64_t bodyVersion = body->version(), headVersion = head->version();
  anim->Advance(0.2f);
  EXPECT_EQ(body->version(), bodyVersion) << "the held end pose is already there";
  EXPECT_EQ(head->version(), headVersion) << "nor does the bone below count as moved";
  // The animator cannot rely on its own last pose alone: the clip still holds at 0.5, but the bone
  // now stands at 3 and has to be brought back.
  body->SetLocalPosition({0, 3, 0});
  anim->Advance(0.2f);
  EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-5f) << "a bone moved by someone else is posed again";
}

TEST_F(AnimatorTest, RigsPlayingASharedClipInStepPoseAsIfEachSampledIt) {
  // A: the fixture's rig. Same: the same rig. Swapped: its bones registered
  // the other way round, so the clip's bones land elsewhere. Alone: the
  // same clip without its share key, sampled on its own.
  struct Rig {
    Transform* body;
    Transform* head;
    Animator* anim;
  };
  auto makeRig = [](const char* name, bool headFirst, const AnimationClip& clip) {
    GameObject* go = GameObject::Create(name);
    // The head has to be parented to the body, so it is left null here and filled in once the body
    // exists.
    Rig r{&GameObject::Create("Body", &go->transform())->transform(), nullptr, go->AddComponent<Animator>()};
    r.head = &GameObject::Create("Head", r.body)->transform();
    r.head->SetLocalPosition({0, 5, 0});
    r.anim->crossFadeDuration = 0;
    // The order of these calls sets the order of the rig's bones, the one thing in which the
    // swapped rig differs.
    if (headFirst) r.anim->AddBone("Head", *r.head);
    r.anim->AddBone("Body", *r.body);
    if (!headFirst) r.anim->AddBone("Head", *r.head);
    r.anim->AddState(clip);
    return r;
  };
  const AnimationClip run = ProceduralClips::Run();
  // With a key of 0 all four rigs would sample for themselves and the comparison below would prove
  // nothing about sharing.
  ASSERT_NE(run.shareKey, 0u);
  AnimationClip unshared = run;
  unshared.shareKey = 0;
  anim->AddState(run);
  Rig same = makeRig("Same", false, run), swapped = makeRig("Swapped", true, run),
      alone = makeRig("Alone", false, unshared);
  for (int frame = 0; frame < 12; ++frame) {
    // The swapped rig is advanced between the two alike, so a shared pose has to suit a different
    // bone order and then the first order again within one frame.
    for (Animator* a : {anim, swapped.anim, same.anim, alone.anim}) a->Advance(0.037f);
    for (const Rig& r : {Rig{body, head, anim}, same, swapped}) {
      // Exact equality is meant: a shared pose has to match the unshared one to the last bit, not
      // roughly.
      ASSERT_EQ(r.body->localPosition(), alone.body->localPosition()) << frame;
      ASSERT_EQ(r.body->localRotation(), alone.body->localRotation()) << frame;
      ASSERT_EQ(r.head->localPosition(), alone.head->localPosition()) << frame;
      ASSERT_EQ(r.head->localRotation(), alone.head->localRotation()) << frame;
    }
  }
  // Guards against the trivial pass in which all the rigs agree because none of them moved.
  EXPECT_GT(body->localPosition().y, 0.0f) << "the run bobs the body";
}

TEST_F(AnimatorTest, AClipWithoutAShareKeyIsSampledByEachRig) {
  int samples = 0;
  AnimationClip counted = Lift("Count", "Body", 1.0f, true);
  // Replaces Lift's sampler with one that counts its calls. Both rigs reach the same time of 0.1
  // s, so a result reused between them would leave the count at 1.
  counted.sample = [&samples](float t, AnimationPose& pose) {
    ++samples;
    pose.Offset(0, {0, t, 0});
  };
  anim->AddState(counted);
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Animator>();
  second->AddBone("Body", GameObject::Create("Body", &other->transform())->transform());
  second->AddState(counted);
  anim->Advance(0.1f);
  second->Advance(0.1f);
  EXPECT_EQ(samples, 2);
}

TEST_F(AnimatorTest, OneSharedClipServesManyRigsAndANamesakeReplacesIt) {
  auto up = std::make_shared<const AnimationClip>(Lift("Up", "Head", 10.0f, true));
  anim->AddState(up);
  GameObject* other = GameObject::Create("Other");
  auto* second = other->AddComponent<Animator>();
  Transform* otherHead = &GameObject::Create("Head", &other->transform())->transform();
  second->AddBone("Head", *otherHead);
  second->AddState(up);
  // The three owners are the local pointer and the two animators; a copy made inside AddState
  // would leave the count lower.
  EXPECT_EQ(up.use_count(), 3) << "one copy for every rig";
  anim->Advance(1.0f);
  second->Advance(1.0f);
  EXPECT_NEAR(head->localPosition().y, 6.0f, 1e-4f);
  EXPECT_NEAR(otherHead->localPosition().y, 1.0f, 1e-4f);
  // A clip with a name already in use takes the place of the old one, and this animator lets go of
  // the shared clip while the second keeps it.
  anim->AddState(Lift("Up", "Body", 10.0f, true));
  EXPECT_EQ(up.use_count(), 2);
  // The state's clock survives the replacement: 1.0 s from before plus 1.0 s now puts the body at
  // 2.0.
  anim->Advance(1.0f);
  EXPECT_NEAR(body->localPosition().y, 2.0f, 1e-4f) << "the same state, now moving the body";
  EXPECT_NEAR(head->localPosition().y, 5.0f, 1e-4f) << "the head back at rest";
}

// Figures standing together ask one question a frame: a crowd in view is
// posed, one out of view only keeps its clocks, and headless none is posed.
TEST_F(AnimatorTest, ACrowdOutOfEveryViewIsNotPosedWhileOneInViewIs) {
  GameObject* cam = GameObject::Create("Cam");
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 0, -10});  // looking down +z at the origin
  struct Crowd {
    PoseCulling* culling;
    Transform* bone;
  };
  auto make = [](const Vector3& at) {
    GameObject* root = GameObject::Create("Crowd");
    root->transform().SetPosition(at);
    auto* culling = root->AddComponent<PoseCulling>();
    // The box is relative to the group's root, so moving the root later is enough to bring the
    // group into view.
    culling->localBounds = Bounds({0, 1, 0}, {2, 2, 2});
    GameObject* figure = GameObject::Create("Figure", &root->transform());
    Transform* bone = &GameObject::Create("Body", &figure->transform())->transform();
    auto* animator = figure->AddComponent<Animator>();
    animator->AddBone("Body", *bone);
    animator->AddState(Lift("Walk", "Body", 10, true));
    // Ties the figure to the group's answer. In the next test the rig without this link is the one
    // stepped at each Advance.
    animator->cullingGroup = culling;
    return Crowd{culling, bone};
  };
  const Crowd seen = make({0, 0, 0});
  const Crowd unseen = make({0, 0, -30});  // behind the camera
  Step(3);
  EXPECT_TRUE(seen.culling->IsSeen());
  EXPECT_FALSE(unseen.culling->IsSeen());
  EXPECT_GT(seen.bone->localPosition().y, 0.0f);
  EXPECT_EQ(unseen.bone->localPosition().y, 0.0f);
  // Brought into view, it stands where its clip's clock says, not at the start.
  unseen.culling->transform().SetPosition({2, 0, 0});
  // Both groups have now had the same four frames, so equal heights show that the unseen clock
  // kept running.
  Step(1);
  EXPECT_NEAR(unseen.bone->localPosition().y, seen.bone->localPosition().y, 1e-4f);

  // In batch mode no view is drawn, so even the group in front of the camera counts as unseen and
  // its bone keeps its last height.
  engine().app().batchMode = true;
  const float before = seen.bone->localPosition().y;
  Step(3);
  EXPECT_FALSE(seen.culling->IsSeen());
  EXPECT_EQ(seen.bone->localPosition().y, before);
}

// Nobody sees the second rig: its frames are kept and stepped when its clocks
// are read or changed, and every answer is the one the rig stepped each frame gives.
TEST_F(AnimatorTest, AnUnseenRigsClocksAnswerAsIfSteppedEveryFrame) {
  engine().app().batchMode = true;  // nothing is drawn: the culled rig is never seen
  auto make = [](bool culled) {
    GameObject* root = GameObject::Create("Crowd");
    auto* culling = root->AddComponent<PoseCulling>();
    GameObject* figure = GameObject::Create("Figure", &root->transform());
    Transform* bone = &GameObject::Create("Body", &figure->transform())->transform();
    auto* animator = figure->AddComponent<Animator>();
    animator->crossFadeDuration = 0.2f;
    animator->AddBone("Body", *bone);
    animator->AddState(Lift("Idle", "Body", 1.3f, true));
    animator->AddState(Lift("Run", "Body", 0.7f, true));
    animator->AddState(Lift("Hop", "Body", 0.35f, false, "Idle"));
    animator->AddTransition("Idle", "Run", "Move", true);
    animator->AddTransition("Run", "Idle", "Move", false);
    // The culling link is the only difference between the two rigs, so a mismatch can come from
    // nothing else.
    if (culled) animator->cullingGroup = culling;
    return animator;
  };
  Animator* seen = make(false);
  Animator* unseen = make(true);
  // Reading a state makes the unseen rig catch up on its kept frames, so where this is called
  // matters: between two calls the frames pile up unread.
  auto same = [&](const char* when) {
    for (int layer = 0; layer < seen->layerCount(); ++layer) {
      const AnimatorStateInfo a = seen->GetCurrentAnimatorStateInfo(layer);
      const AnimatorStateInfo b = unseen->GetCurrentAnimatorStateInfo(layer);
      EXPECT_EQ(a.name, b.name) << when;
      // Adding many small steps in floating point rarely gives the same bits as adding their sum
      // once, so the kept frames have to be replayed one by one.
      EXPECT_EQ(a.normalizedTime, b.normalizedTime) << when << ": bit for bit";
      EXPECT_EQ(seen->IsInTransition(layer), unseen->IsInTransition(layer)) << when;
    }
  };
  auto frames = [&](int n, float dt) {
    for (int i = 0; i < n; ++i) {
      seen->Advance(dt);
      unseen->Advance(dt);
    }
  };
  // 37 frames are 1.23 s, just short of Idle's 1.3 s. The next five bring it to 1.4 s, so the loop
  // wraps among frames not yet read.
  frames(37, 1.0f / 30);
  same("after a run of frames");
  frames(5, 1.0f / 30);
  frames(4, 0.05f);  // frames of another length
  // Nine frames of two lengths are still kept at this point. They have to be stepped with the old
  // value, or Run would start too early.
  seen->SetBool("Move", true);
  unseen->SetBool("Move", true);
  // 0.15 s lies inside the 0.2 s fade, so the comparison that follows also covers a transition
  // under way.
  frames(3, 0.05f);
  same("a parameter set between kept frames");
  frames(20, 1.0f / 30);
  seen->Play("Hop");
  unseen->Play("Hop");
  // Cleared so that Idle, once the hop is over, does not lead straight on to Run. The 16 frames
  // are 0.53 s, longer than the hop's 0.35 s.
  seen->SetBool("Move", false);
  unseen->SetBool("Move", false);
  frames(16, 1.0f / 30);  // the hop ends and goes on to Idle
  same("a one-shot played out while unseen");
  EXPECT_TRUE(unseen->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}
