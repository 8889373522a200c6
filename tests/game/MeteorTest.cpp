/*
 * Steps a match frame by frame and checks a meteor strike from warning circle to impact: who dies,
 * what is thrown, what rock stays, and how the marker on the screen's edge follows it.
 * GenerateMeteor starts a strike at a chosen spot, while StartMeteor and the match clock run the
 * shower that picks its own targets. A strike sits in the manager's warnings list until it lands,
 * then moves into struckCount, and most checks read those two. The tests share one fixture, which
 * has a match running on stage 3 before the body starts, because the first stage sends no meteors.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/city/MeteorManager.h"
#include "game/city/OB.h"
#include "game/opponents/Enemy.h"
#include "game/presentation/MeteorMarker.h"
#include "game/presentation/MeteorMarkerViewer.h"
#include "game/progression/Settings.h"
#include "game/scene/GameLayers.h"
#include "support/MatchFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A meteor's life: 1.2 s of warning, 2 s of fall.
constexpr int kStrikeFrames = 30 * 33 / 10 + 2;

class MeteorTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The stage has to be forced before LoadMain, which takes CurrentLevel from it as the scene
    // loads.
    Game::ForcedStage = 3;
    LoadMain();
    StartMatch();
  }
  MeteorManager& meteors() { return *MeteorManager::Instance(); }
  // Uses at(), so an index past the crowds the scene made throws instead of reading a stray
  // reference.
  HumanGroup& crowd(int i) { return *HumanMaker::Instance()->humans.at(static_cast<size_t>(i)); }
  // Finds the rocks that have landed. The search passes over objects that are switched off, so
  // rocks parked for later strikes are not in the list.
  static std::vector<OB*> Rocks() {
    std::vector<OB*> rocks;
    for (OB* ob : engine::FindObjectsOfType<OB>()) {
      if (ob->IsMeteorOB) rocks.push_back(ob);
    }
    return rocks;
  }
  // Builds a kinematic cube 2 m a side, so a centre at height 1 rests it on the street. A strike
  // can destroy such a piece, which is why tests that look at one afterwards keep it in a Ref and
  // test that first.
  static engine::BoxCollider& Box(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return *box;
  }
  // Holds a bot still: its brain off, so no queued step carries it away.
  static void Place(Dinosaur& d, const Vector3& at) {
    if (d.enemy) d.enemy->SetEnabled(false);
    d.transform().SetPosition(at);
    // The body is moved along with the transform, so physics and scene agree on where the dinosaur
    // stands.
    if (d.rigid) d.rigid->SetPosition(at);
  }
  // Somewhere away from the player.
  Vector3 Spot() { return player().transform().position() + Vector3(60, 0, 0); }
  // Runs a strike to its end with the given bots held where they stand.
  void Strike(std::initializer_list<std::pair<Dinosaur*, Vector3>> held) {
    // kStrikeFrames is 30 * 33 / 10 + 2 = 101 frames, about 3.37 s at 30 frames a second. That
    // outlasts the 3.2 s of warning and fall, so the strike has landed when the loop ends.
    for (int i = 0; i < kStrikeFrames; ++i) {
      for (auto [d, at] : held) {
        // Bots are put back before every frame until they die; a dead one is left to its own death
        // sequence.
        if (!d->IsDead()) Place(*d, at);
      }
      Step();
    }
  }
};

// Everything stands within 5 m of the impact: the bot at 2 m, the crowd at 3, the car and Tower at
// 4, Tower_2 at 5. What happens to each therefore depends on its kind or name, not on being out of
// reach. Layer 9 marks a thrown piece.
TEST_F(MeteorTest, ABlastKillsReleasesThrowsAndLeavesARock) {
  Vector3 at = Spot();
  crowd(0).transform().SetPosition(at + Vector3(-3, 0, 0));
  engine::Ref<engine::BoxCollider> car(&Box("CityCar_M", at + Vector3(0, 1, 4)));
  engine::BoxCollider& tower = Box("Tower", at + Vector3(0, 1, -4));
  engine::BoxCollider& towerLike = Box("Tower_2", at + Vector3(3, 1, -4));
  meteors().GenerateMeteor(at, 1.0f);
  Step(1);
  ASSERT_EQ(meteors().warnings.size(), 1u) << "a warning circle first";
  Strike({{&bot(0), at + Vector3(2, 0, 0)}});
  EXPECT_TRUE(bot(0).IsDead());
  // The crowd began 3 m from the centre, so being released or lying more than 5 m away both prove
  // that the blast reached it.
  EXPECT_TRUE(crowd(0).released || (crowd(0).transform().position() - at).magnitude() > 5.0f);
  EXPECT_EQ(tower.gameObject().layer(), GameLayers::Default) << "landmarks stay";
  EXPECT_EQ(towerLike.gameObject().layer(), 9) << "only the exact names stay";
  EXPECT_TRUE(!car || car->gameObject().layer() == 9);
  EXPECT_TRUE(meteors().warnings.empty());
  EXPECT_EQ(meteors().struckCount, 1);
  ASSERT_EQ(Rocks().size(), 1u);
  EXPECT_NEAR((Rocks().front()->transform().position() - at).magnitude(), 0.0f, 1e-4f);
  EXPECT_NE(GameObject::Find("Ground"), nullptr) << "the street itself is never thrown";
  EXPECT_FALSE(player().IsDead());
}

TEST_F(MeteorTest, ABigDinosaurMakesItBounceAndNobodyIsHurt) {
  Vector3 at = Spot();
  // Two big ones side by side: equals never eat each other.
  for (int i : {0, 1}) {
    while (bot(i).Level < 10) bot(i).LevelUp();
  }
  meteors().GenerateMeteor(at, 2.0f);
  Strike({{&bot(0), at + Vector3(2, 0, 0)}, {&bot(1), at + Vector3(-2, 0, 0)}});
  EXPECT_FALSE(bot(0).IsDead());
  EXPECT_FALSE(bot(1).IsDead());
  EXPECT_TRUE(Rocks().empty());
  // A bounce still counts as a finished strike; it differs by leaving no rock and no dead.
  EXPECT_EQ(meteors().struckCount, 1);
}

TEST_F(MeteorTest, APieceOfTheCityAsleepSinceTheStartFliesWhenStruck) {
  Vector3 at = Spot();
  engine::Ref<engine::BoxCollider> piece(&Box("Stack_1_a", at + Vector3(0, 1, 3)));
  auto* body = piece->gameObject().GetComponent<engine::Rigidbody>();
  Step(90);
  ASSERT_TRUE(body->IsSleeping()) << "a still kinematic piece costs nothing";
  meteors().GenerateMeteor(at, 1.0f);
  // Stops at the moment the piece is thrown, so the height checked below is that of the first
  // frames of flight and not of a piece already back on the ground.
  for (int i = 0; i < kStrikeFrames && piece && piece->gameObject().layer() != 9; ++i) Step();
  ASSERT_TRUE(piece) << "thrown, not simply removed";
  Step(3);
  ASSERT_TRUE(piece);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(body->IsSleeping());
  // The centre started at height 1, so 1.5 means a rise of at least half a metre in three frames.
  EXPECT_GT(piece->transform().position().y, 1.5f) << "it is on its way up";
}

TEST_F(MeteorTest, TheWarningPulsesNeverFadesAndFillsAsTheImpactNears) {
  meteors().GenerateMeteor(player().transform().position() + Vector3(40, 0, 0), 2.0f);
  Step(1);
  ASSERT_EQ(meteors().warnings.size(), 1u);
  engine::SpriteRenderer& w = *meteors().warnings.front();
  EXPECT_FLOAT_EQ(w.transform().localScale().x, 2.0f) << "17 m across at scale 2";
  ASSERT_NE(w.transform().Find("Rim"), nullptr) << "a bright rim marks its edge";
  engine::Transform* fill = w.transform().Find("Fill");
  ASSERT_NE(fill, nullptr);
  float most = 0.0f, least = 1.0f, filled = 0.0f;
  bool growing = true;
  // With the frame already stepped this makes 91 frames, about 3.03 s. The strike lasts 3.2 s, so
  // the warning is still in use and w and fill stay valid throughout.
  for (int i = 0; i < 90; ++i) {
    Step();
    most = std::max(most, w.color.a);
    least = std::min(least, w.color.a);
    // One frame in which the fill shrinks turns this false for good, so a dip in the middle cannot
    // hide behind a full circle at the end.
    growing = growing && fill->localScale().x >= filled;
    filled = fill->localScale().x;
  }
  EXPECT_GT(most, 0.35f);
  EXPECT_GE(least, 0.2f - 1e-5f) << "it never blinks out of sight";
  EXPECT_TRUE(growing);
  EXPECT_GT(filled, 0.8f) << "nearly full just before the impact";
}

TEST_F(MeteorTest, TheClockStartsAndStopsTheShowerAndTheFirstStageHasNone) {
  EXPECT_FALSE(meteors().isSpawnStarted);
  // Nobody is left to eat the player while the clock runs, and meteors bounce off it.
  for (const auto& d : DinosaurManager::Instance()->Dinosaurs) {
    if (d && !d->IsPlayer) d->Death("Test");
  }
  while (player().Level < MeteorManager::BounceLevel) player().LevelUp();
  // Half-second frames: the clock ticks once per frame.
  for (int i = 0; i < 100 && game().RemainTime() > 30; ++i) Step(1, 0.5);
  ASSERT_FALSE(game().IsFinished) << game().Stat.DeadReason.value_or("clear") << " at " << game().RemainTime();
  EXPECT_TRUE(meteors().isSpawnStarted);
  Step(1);
  EXPECT_FALSE(meteors().warnings.empty()) << "the first comes at once";
  for (int i = 0; i < 100 && game().RemainTime() > 5; ++i) Step(1, 0.5);
  ASSERT_FALSE(game().IsFinished);
  EXPECT_FALSE(meteors().isSpawnStarted);
  Game::CurrentLevel = 1;
  meteors().StartMeteor();
  // A landing moves a strike from warnings to struckCount and leaves the sum alone. The sum can
  // grow only through a new meteor, so strikes still falling from the earlier shower do not upset
  // the check.
  int before = meteors().struckCount + static_cast<int>(meteors().warnings.size());
  Step(30 * 4);
  EXPECT_LE(meteors().struckCount + static_cast<int>(meteors().warnings.size()), before + 0)
      << "no new meteor on the first stage";
}

TEST_F(MeteorTest, TargetsStayInsideTheCity) {
  player().transform().SetPosition({150, 0, 150});
  meteors().StartMeteor();
  for (int i = 0; i < 8; ++i) {
    // Makes the next spawn due at once instead of waiting out the interval. The eight frames are
    // far shorter than a strike, so the warnings made here are all still listed below.
    meteors().nextSpawnTime = 0.0f;
    Step(1);
  }
  ASSERT_GE(meteors().warnings.size(), 4u);
  for (const auto& w : meteors().warnings) {
    Vector3 p = w->transform().position();
    EXPECT_LE(p.x, 155.0f);
    EXPECT_LE(p.z, 155.0f);
    // The player stands at 150, so this shows that targets are kept near the player as well as
    // inside the edge at 155.
    EXPECT_GE(p.x, 110.0f);
  }
}

// The shower's pieces are made with the scene: a later strike reuses the
// parked ones as if new, and a waiting rock is outside the physics until it lands.
TEST_F(MeteorTest, ParkedPiecesComeBackAsNewAndARockStandsOnlyWhereItLanded) {
  // Counts by name over all the scene's objects, parked ones included, unlike Rocks(). An equal
  // count before and after two strikes shows that pieces were reused.
  auto count = [](const char* name) {
    int n = 0;
    for (const auto& go : engine::Engine::Current().scenes().objects()) n += go && go->name() == name;
    return n;
  };
  const int warningsMade = count("MeteorWarning"), rocksMade = count("MeteorOB");
  EXPECT_EQ(warningsMade, MeteorManager::StrikesToPrebuild());
  const int obs = 1 << GameLayers::OB;
  // Asks the physics, not the object list, whether a rock is there, using a 5 cm probe on the OB
  // layer.
  auto rockAt = [obs](const Vector3& p) {
    for (engine::Collider* c : engine::Physics::OverlapSphere(p, 0.05f, obs)) {
      if (auto* ob = c->GetComponent<OB>(); ob && ob->IsMeteorOB) return true;
    }
    return false;
  };
  const Vector3 first = Spot(), second = Spot() + Vector3(0, 0, 40);
  EXPECT_FALSE(rockAt(Vector3::zero())) << "the waiting rocks are not in the world";
  meteors().GenerateMeteor(first, 2.0f);
  Strike({});
  meteors().GenerateMeteor(second, 1.0f);
  ASSERT_EQ(meteors().warnings.size(), 1u);
  // Read before any frame is stepped, so these checks see the state GenerateMeteor itself resets
  // on a reused warning.
  EXPECT_FLOAT_EQ(meteors().warnings.front()->transform().localScale().x, 1.0f) << "not the last strike's 2";
  EXPECT_LE(meteors().warnings.front()->color.a, 0.2f + 1e-5f) << "back at the start of its pulse";
  EXPECT_LT(meteors().warnings.front()->transform().Find("Fill")->localScale().x, 0.1f) << "and empty again";
  Strike({});
  EXPECT_EQ(count("MeteorWarning"), warningsMade) << "no piece was made in play";
  EXPECT_EQ(count("MeteorOB"), rocksMade);
  ASSERT_EQ(Rocks().size(), 2u);
  EXPECT_TRUE(rockAt(first + Vector3(4.9f, 0, 0))) << "5 m wide at scale 2";
  EXPECT_TRUE(rockAt(second + Vector3(2.4f, 0, 0)));
  // At scale 1 the rock reaches 2.5 m from its centre. The probe at 2.4 m touches it; at 2.6 m the
  // probe's nearest point is 2.55 m out, just clear.
  EXPECT_FALSE(rockAt(second + Vector3(2.6f, 0, 0))) << "2.5 m at scale 1";
  EXPECT_FALSE(rockAt(Vector3::zero()));
}

// The ground under a point of the screen, in viewport units.
Vector3 GroundAt(float vx, float vy) {
  const engine::Camera& cam = *engine::Camera::main();
  Vector3 origin, dir;
  cam.ScreenPointToRay({vx * static_cast<float>(engine::Screen::width()), vy * static_cast<float>(engine::Screen::height())},
                       origin, dir);
  // Follows the ray down to height 0. From a height of 20 with dir.y at -0.5, the factor is 20 /
  // 0.5 = 40. The ray must point downward, since a level one would divide by zero.
  return origin + dir * (-origin.y / dir.y);
}

TEST_F(MeteorTest, AWarningOutOfViewHasOneMarkerOnItsEdgeUntilItLandsOrAPanelIsUp) {
  const MeteorMarkerViewer& viewer = *engine::FindObjectOfType<MeteorMarkerViewer>();
  auto shown = [&viewer] {
    std::vector<MeteorMarker*> out;
    for (const auto& m : viewer.markers) {
      if (m && m->IsShown()) out.push_back(m.Get());
    }
    return out;
  };
  Step(1);
  EXPECT_TRUE(shown().empty()) << "no warning, no marker";
  // One in the open view, small and clear of the player; one far off the right edge.
  meteors().GenerateMeteor(GroundAt(0.5f, 0.3f), 0.4f);
  meteors().GenerateMeteor(Spot(), 1.0f);
  Step(1);
  ASSERT_EQ(meteors().warnings.size(), 2u);
  std::vector<MeteorMarker*> now = shown();
  ASSERT_EQ(now.size(), 1u) << "the warning in view needs none";
  ASSERT_EQ(viewer.ShownCount(), 1);
  MeteorMarker& marker = *now.front();
  // New warnings go to the back of the list, so the last is the one off to the right.
  EXPECT_EQ(marker.warning.Get(), meteors().warnings.back().Get());
  EXPECT_TRUE(marker.OnSideEdge());
  const float w = static_cast<float>(engine::Screen::width());
  // The larger of the margin and half the marker's size wins. On a screen 1000 wide with a margin
  // of 0.05 and a footprint of 120, that is max(50, 60) = 60, so the centre belongs at 940.
  const float inset = std::max(w * marker.horizontalMargin.y, 0.5f * marker.Footprint());
  EXPECT_NEAR(marker.transform().position().x, w - inset, 1.0f) << "on the right edge, whole";
  EXPECT_GT(marker.aim->right().x, 0.5f) << "pointing right, toward the spot";
  const float early = marker.fill->fillAmount();
  Step(30);
  EXPECT_GT(marker.fill->fillAmount(), early + 0.2f) << "it fills as the impact nears";

  // The search includes inactive objects, because the panel is switched off until Show.
  Settings& settings = *engine::FindObjectOfType<Settings>(true);
  settings.Show();
  Step(1);
  EXPECT_TRUE(shown().empty()) << "never under a panel";
  settings.Hide();
  Step(1);
  EXPECT_EQ(shown().size(), 1u);
  Strike({});
  EXPECT_TRUE(meteors().warnings.empty());
  EXPECT_TRUE(shown().empty()) << "gone with its warning";
}

TEST_F(MeteorTest, AStrikeAfterTheEndHurtsNobody) {
  Vector3 at = Spot();
  meteors().GenerateMeteor(at, 1.0f);
  // Ten frames are a third of a second, so the match ends during the warning. The meteor still
  // falls and leaves its rock, but the bot 2 m away lives.
  Step(10);
  game().GameClear();
  Strike({{&bot(0), at + Vector3(2, 0, 0)}});
  EXPECT_FALSE(bot(0).IsDead());
  EXPECT_EQ(Rocks().size(), 1u);
}

}  // namespace
