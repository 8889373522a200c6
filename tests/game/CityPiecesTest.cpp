/*
 * Checks the pieces of the city in a loaded main scene: sleeping bodies, the outer limit, shadows,
 * building damage and its gauges, meat and the camera shake. Most tests set something by hand,
 * advance the game with Step and then compare positions or fill amounts. A plain Step lasts a
 * thirtieth of a second, so step counts double as durations. Damage goes through BuildingManager,
 * which keeps hit points and gauges by the building's instance ID and lends gauges from a fixed
 * pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/city/BuildingManager.h"
#include "game/city/CityManager.h"
#include "game/city/HpGauge.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/city/Meat.h"
#include "game/match/Game.h"
#include "game/opponents/WanderScript.h"
#include "game/presentation/CrowdShadows.h"
#include "game/presentation/GroundShadow.h"
#include "game/presentation/PeriodicShake.h"
#include "game/presentation/PlayerTracer.h"
#include "game/scene/MeatTemplate.h"
#include "support/MatchFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class CityPiecesTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    LoadMain();
    // Lets the scene's objects run their first frames before a test touches them.
    Step(2);
  }
  // A bare object with just a collider is enough, since its size decides the hit points. It hangs
  // at height 50 by default, away from the streets.
  static GameObject& Building(const Vector3& size, const Vector3& at = {0, 50, 0}) {
    GameObject* go = GameObject::Create("Building_T");
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return *go;
  }
  BuildingManager& buildings() { return *BuildingManager::Instance(); }
};

TEST_F(CityPiecesTest, TheCitysBuildingsAndCarsSleepWhileNothingMovesThem) {
  GameObject* city = GameObject::Find("City");
  ASSERT_NE(city, nullptr);
  Step(90);
  int pieces = 0, asleep = 0;
  for (engine::Rigidbody* body : city->GetComponentsInChildren<engine::Rigidbody>()) {
    // Bodies that physics moves freely are left out of both counts.
    if (!body->isKinematic()) continue;
    ++pieces;
    asleep += body->IsSleeping();
  }
  // Without this, a city with no such bodies would pass the next check as 0 == 0.
  EXPECT_GT(pieces, 200) << "buildings and cars";
  EXPECT_EQ(asleep, pieces) << "they stand still, so they cost the physics nothing";
}

TEST_F(CityPiecesTest, NothingWalksOrIsMadePastTheCitysLimit) {
  CityManager& city = *CityManager::Instance();
  const float limit = city.walkLimit;
  EXPECT_FLOAT_EQ(limit, 155.0f) << "the layout's half extent";
  // The player runs on into a corner, well past the wall.
  player().transform().SetPosition({limit - 2, 0, limit - 2});
  // The run starts at 153 on both axes, two short of the limit, so the limit has to stop it.
  for (int i = 0; i < 20; ++i) {
    player().wander->Move({3, 0, 3});
    Step(1);
  }
  Vector3 p = player().transform().position();
  EXPECT_LE(std::fabs(p.x), limit + 1e-3f);
  EXPECT_LE(std::fabs(p.z), limit + 1e-3f);
  EXPECT_GT(p.x, limit - 1) << "it reaches the limit and stays there";
  // Crowds are made around the player's view, but never beyond the wall.
  for (int i = 0; i < 50; ++i) {
    Vector3 at = HumanMaker::Instance()->GetNewHumanPosition();
    // This value means that no place was found, which is a valid answer.
    if (at == HumanMaker::OutOfAreaPos) continue;
    EXPECT_TRUE(city.IsInside(at)) << at.x << ", " << at.z;
  }
  // A piece parked far outside the play area stays parked.
  EXPECT_EQ(city.KeepInside(HumanMaker::OutOfAreaPos), HumanMaker::OutOfAreaPos);
  // Just the axis that is over the limit changes: -170 becomes -155, while the height and z stay.
  EXPECT_EQ(city.KeepInside({-170, 2, 10}), Vector3(-limit, 2, 10));
}

// Full screen and landscape, at the furthest step back, from a corner of
// the city: every corner of the view still looks at ground, not bare sky.
TEST_F(CityPiecesTest, GroundReachesEveryCornerOfTheViewFromTheCitysEdge) {
  StartMatch();
  PlayerTracer* tracer = game().playerTracer.Get();
  ASSERT_NE(tracer, nullptr);
  // Each step back gets six frames to take effect before the next, so the camera ends at its
  // furthest.
  for (int i = 0; i < 9; ++i) {
    tracer->ZoomOut();
    Step(6);
  }
  engine::Transform* fields = engine::GameObject::Find("City")->transform().Find("Outskirts");
  ASSERT_NE(fields, nullptr);
  const engine::Bounds ground = fields->gameObject().GetComponent<engine::MeshRenderer>()->bounds();
  for (auto [w, h] : {std::pair{1280, 1024}, std::pair{960, 540}, std::pair{540, 960}}) {
    engine::Screen::SetSize(w, h);
    const float limit = CityManager::Instance()->walkLimit;
    for (Vector3 at : {Vector3{limit, 0, limit}, Vector3{-limit, 0, limit}, Vector3{0, 0, -limit}}) {
      player().transform().SetPosition(at);
      // The camera follows the player, so it needs a frame after the move before its rays are
      // read.
      Step(1);
      engine::Camera* cam = engine::Camera::main();
      for (engine::Vector2 corner : {engine::Vector2{0, 0}, engine::Vector2{static_cast<float>(w), 0},
                                     engine::Vector2{0, static_cast<float>(h)},
                                     engine::Vector2{static_cast<float>(w), static_cast<float>(h)}}) {
        Vector3 origin, dir;
        cam->ScreenPointToRay(corner, origin, dir);
        // Has to hold before the division below: a level or rising ray would never meet the
        // ground.
        ASSERT_LT(dir.y, 0.0f) << "the view's corner looks above the horizon";
        // The distance along the ray to the ground's height. From 30 above it with dir.y at -0.5,
        // t is 30 / 0.5 = 60.
        const float t = (origin.y - ground.center.y) / -dir.y;
        const Vector3 hit = origin + dir * t;
        // Ground beyond the far plane would not be drawn, so it is not enough that the ray hits.
        EXPECT_LT(t, cam->farClipPlane) << w << "x" << h;
        EXPECT_LT(std::fabs(hit.x), ground.extents.x) << w << "x" << h;
        EXPECT_LT(std::fabs(hit.z), ground.extents.z) << w << "x" << h;
      }
    }
  }
}

TEST_F(CityPiecesTest, AThrownFiguresShadowStaysOnTheGroundAndShrinks) {
  GameObject* figure = GameObject::Create("Human");
  GameObject* disc = GameObject::Create("Shadow", &figure->transform());
  // The lift keeps the disc slightly off the ground; it is also the height expected in the world
  // while the figure flies.
  disc->transform().SetLocalPosition({0, GroundShadow::Lift, 0});
  disc->AddComponent<GroundShadow>();
  figure->transform().SetPosition({3, 4, 5});
  figure->transform().SetEulerAngles({70, 0, 30});
  Step(1);
  EXPECT_NEAR(disc->transform().position().y, GroundShadow::Lift, 1e-4f);
  EXPECT_NEAR(disc->transform().position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(disc->transform().up().y, 1.0f, 1e-4f) << "flat on the ground, not tipped with the figure";
  EXPECT_LT(disc->transform().lossyScale().x, 0.5f) << "smaller the higher the figure flies";
  figure->transform().SetPositionAndRotation({3, 0, 5}, engine::Quaternion::identity());
  Step(1);
  // Compared exactly, not nearly: on landing the disc gets its own local pose back, so no rounding
  // builds up over repeated throws.
  EXPECT_EQ(disc->transform().localPosition(), Vector3(0, GroundShadow::Lift, 0)) << "back under its feet";
  EXPECT_EQ(disc->transform().localScale(), Vector3::one());
}

TEST_F(CityPiecesTest, AThrownCrowdsShadowsStayOnTheGroundUnderEachFigure) {
  // The shadows read the figures' poses through their crowd, looked after by
  // each disc or by the crowd for all of them: a tipped, flying crowd puts
  // each disc flat on the ground under its own figure.
  for (bool fromTheCrowd : {false, true}) {
    SCOPED_TRACE(fromTheCrowd ? "crowd looks after them" : "each disc on its own");
    GameObject* crowd = GameObject::Create("HumanGroup");
    // Null selects the other way, in which each disc carries its own GroundShadow.
    auto* shadows = fromTheCrowd ? crowd->AddComponent<CrowdShadows>() : nullptr;
    std::vector<GameObject*> figures, discs;
    for (float x : {0.6f, -0.6f}) {
      figures.push_back(GameObject::Create("Human", &crowd->transform()));
      figures.back()->transform().SetLocalPosition({x, 0, 0});
      discs.push_back(GameObject::Create("Shadow", &figures.back()->transform()));
      discs.back()->transform().SetLocalPosition({0, GroundShadow::Lift, 0});
      if (shadows) shadows->Add(discs.back()->transform());
      else discs.back()->AddComponent<GroundShadow>();
    }
    // The local pose must be exactly the one set at the start, which shows that the disc was left
    // alone or fully restored.
    auto homeAll = [&](const char* why) {
      for (GameObject* disc : discs) EXPECT_EQ(disc->transform().localPosition(), Vector3(0, GroundShadow::Lift, 0)) << why;
    };
    // Compared in world space, because the parents are tipped and raised and a local position
    // would say little.
    auto flatUnderEach = [&] {
      for (size_t i = 0; i < discs.size(); ++i) {
        const Vector3 feet = figures[i]->transform().position();
        const engine::Transform& disc = discs[i]->transform();
        EXPECT_NEAR(disc.position().x, feet.x, 1e-4f);
        EXPECT_NEAR(disc.position().z, feet.z, 1e-4f);
        EXPECT_NEAR(disc.position().y, GroundShadow::Lift, 1e-4f);
        EXPECT_NEAR(disc.up().y, 1.0f, 1e-4f) << "flat on the ground";
      }
    };
    // Turning about the upright axis at ground level is ordinary walking and must not count as
    // thrown.
    crowd->transform().SetPositionAndRotation({-2, 0, 7}, engine::Quaternion::Euler(0, 90, 0));
    Step(1);
    homeAll("a walking crowd leaves them be");
    // Now the crowd is 3 up and tipped by 40 degrees, so both height and tilt must be taken out of
    // the discs.
    crowd->transform().SetPositionAndRotation({-2, 3, 7}, engine::Quaternion::Euler(0, 90, 40));
    Step(1);
    flatUnderEach();
    EXPECT_LT(discs[0]->transform().lossyScale().x, 0.6f) << "smaller the higher the figure flies";
    // Moves the crowd while it is still in the air, so the discs have to follow on each frame and
    // not just at take-off.
    crowd->transform().SetPosition({4, 2, 1});
    Step(1);
    flatUnderEach();
    crowd->transform().SetPositionAndRotation({-2, 0, 7}, engine::Quaternion::identity());
    Step(1);
    homeAll("back under their feet");
    // One figure tipped over inside a crowd that stands still counts as thrown.
    figures[1]->transform().SetLocalRotation(engine::Quaternion::Euler(60, 0, 0));
    Step(1);
    EXPECT_NEAR(discs[1]->transform().up().y, 1.0f, 1e-4f);
    // The upright neighbour keeps its pose, so figures are judged one by one.
    EXPECT_EQ(discs[0]->transform().localPosition(), Vector3(0, GroundShadow::Lift, 0));
    figures[1]->transform().SetLocalRotation(engine::Quaternion::identity());
    Step(1);
    homeAll("back under their feet");
  }
}

TEST_F(CityPiecesTest, HitPointsFollowTheBuildingsSize) {
  struct Case {
    Vector3 size;
    int humans, hp;
  };
  // Hit points do not grow in step with the humans: 1 and 4 humans give 6 each (6 and 24), 16 and
  // 24 give 3 each (48 and 72). Even the smallest box holds one human.
  for (Case k : {Case{{10, 30, 10}, 4, 24}, Case{{20, 60, 20}, 16, 48}, Case{{1, 1, 1}, 1, 6},
                 Case{{2, 3, 2}, 1, 6}, Case{{30, 90, 30}, 24, 72}}) {
    SCOPED_TRACE(k.size.y);
    GameObject& b = Building(k.size);
    EXPECT_EQ(BuildingManager::GetHumanNumber(b), k.humans);
    EXPECT_EQ(BuildingManager::GetHp(k.humans), k.hp);
    // The instance's answer for a building must agree with the static calculation.
    EXPECT_EQ(buildings().GetHumanNum(b), k.humans);
  }
}

TEST_F(CityPiecesTest, DamageFallsBelowZeroAndKeepsReportingTheFall) {
  GameObject& b = Building({10, 30, 10});
  // This building has 24 hit points: 20 leaves 4 and returns false, 4 more leaves 0 and returns
  // true, and a further 1 leaves -1 and still returns true. A caller that acts on the fall must
  // expect to be told more than once.
  EXPECT_FALSE(buildings().AddDamage(b, {0, 1, 0}, 20.0f));
  EXPECT_TRUE(buildings().AddDamage(b, {0, 1, 0}, 4.0f)) << "24 hit points are gone";
  EXPECT_TRUE(buildings().AddDamage(b, {0, 1, 0}, 1.0f));
  EXPECT_FLOAT_EQ(buildings().remainHp.at(b.GetInstanceID()), -1.0f);
  EXPECT_EQ(buildings().humanNumberMap.at(b.GetInstanceID()), 4);
}

TEST_F(CityPiecesTest, GaugesComeFromAPoolOfFifteenAndFadeBackIntoIt) {
  ASSERT_EQ(buildings().inactiveGauges.size(), 15u);
  GameObject& first = Building({10, 30, 10});
  buildings().AddDamage(first, {0, 1, 0}, 6.0f);
  buildings().AddDamage(first, {0, 1, 0}, 6.0f);
  ASSERT_EQ(buildings().gaugeMap.size(), 1u) << "one gauge per building, updated";
  HpGauge& g = *buildings().gaugeMap.at(first.GetInstanceID());
  EXPECT_TRUE(g.gameObject().activeSelf());
  // Two hits of 6 leave 12 of 24.
  EXPECT_NEAR(g.gauge->fillAmount(), 0.5f, 1e-5f);
  // The hit was at height 1, and the gauge sits 4 above it, whatever the building's own height of
  // 50.
  EXPECT_NEAR(g.transform().position().y, 5.0f, 1e-4f) << "four metres over the hit";
  // With the first building this makes sixteen damaged ones for fifteen gauges. The hit still
  // counts when the pool is empty; it just shows no gauge.
  for (int i = 0; i < 15; ++i) buildings().AddDamage(Building({4, 8, 4}, {float(i) * 10, 50, 0}), {0, 1, 0}, 1.0f);
  EXPECT_EQ(buildings().gaugeMap.size(), 15u) << "the sixteenth building shows none";
  EXPECT_TRUE(buildings().inactiveGauges.empty());
  // Thirty steps are one second, longer than the fade.
  Step(30);  // a gauge fades out in about two thirds of a second
  EXPECT_TRUE(buildings().gaugeMap.empty());
  EXPECT_EQ(buildings().inactiveGauges.size(), 15u);
  // The reference still holds because a gauge is switched off and kept for reuse, not destroyed.
  EXPECT_FALSE(g.gameObject().activeSelf());
  buildings().AddDamage(first, {0, 1, 0}, 1.0f);
  EXPECT_EQ(buildings().gaugeMap.size(), 1u) << "a later hit takes a gauge again";
}

TEST_F(CityPiecesTest, TheRedTrailHoldsAQuarterSecondThenShrinks) {
  GameObject& b = Building({10, 30, 10});
  buildings().AddDamage(b, {0, 1, 0}, 12.0f);
  HpGauge& g = *buildings().gaugeMap.at(b.GetInstanceID());
  // Sixteen steps are about 0.53 s: long enough for the first trail to settle, yet short of the
  // fade at about 0.67 s.
  Step(16);  // the first trail has settled at a half, the gauge still shows
  // 24 - 12 - 6 leaves 6, and 6 / 24 is 0.25. The main bar drops at once, the red one follows
  // later.
  buildings().AddDamage(b, {0, 1, 0}, 6.0f);  // a quarter left; the hit keeps the gauge up
  EXPECT_FLOAT_EQ(g.gauge->fillAmount(), 0.25f);
  Step(6);  // 0.2 s
  // At 0.2 s the quarter-second hold is not over, so the trail still shows the half from before
  // this hit.
  EXPECT_FLOAT_EQ(g.redGauge->fillAmount(), 0.5f);
  Step(12);  // 0.6 s
  EXPECT_FLOAT_EQ(g.redGauge->fillAmount(), 0.25f);
}

TEST_F(CityPiecesTest, MeatBobsOneWorldUnitAndAReleasedPieceParksAlone) {
  CityManager* city = CityManager::Instance();
  ASSERT_FALSE(city->meats.empty()) << "the scene's own piece registered";
  // Uses the parent of the scene's own piece, or the city if that piece has none.
  Meat* meat = MeatTemplate::Build(city->meats.front()->transform().parent() ? *city->meats.front()->transform().parent()
                                                                                : city->transform());
  meat->transform().SetLocalScale({2, 2, 2});
  Step(1);
  float low = 1e9f, high = -1e9f;
  // Seventy steps are about 2.3 s, which gives the bob time to reach both its lowest and highest
  // point.
  for (int i = 0; i < 70; ++i) {
    Step();
    low = std::min(low, meat->body->localPosition().y);
    high = std::max(high, meat->body->localPosition().y);
  }
  // The height is read in local units, so a swing of 0.5 at scale 2 is 1 in the world.
  EXPECT_NEAR(high - low, 0.5f, 0.01f) << "half a local unit at scale 2 is one metre";
  meat->GetComponent<HumanGroup>()->Release();
  EXPECT_EQ(meat->transform().position(), HumanGroup::ParkedPos);
  Step(1);
  // The list must still hold live pieces after one was released.
  for (const auto& m : city->meats) EXPECT_TRUE(m) << "only the player's meal clears the others";
}

TEST_F(CityPiecesTest, AShakeRollsTheCameraAndPutsItBack) {
  engine::Camera* cam = engine::Camera::main();
  auto* shake = cam->gameObject().GetComponent<PeriodicShake>();
  ASSERT_NE(shake, nullptr);
  // A known pose with no roll, so that all roll measured below comes from the shake.
  cam->transform().SetEulerAngles({40, 10, 0});
  shake->PlayShake(4);
  float most = 0.0f;
  for (int i = 0; i < 24; ++i) {
    // Steps of a sixtieth catch the peaks of a quick shake better than the usual thirtieth; 24 of
    // them make 0.4 s.
    Step(1, 1.0 / 60.0);
    // Angles may be reported from 0 to 360, so a roll of -1 reads as 359. DeltaAngle turns it back
    // to -1 before the size is taken.
    most = std::max(most, std::fabs(engine::Mathf::DeltaAngle(0.0f, cam->transform().eulerAngles().z)));
  }
  EXPECT_GE(most, 0.9f);
  EXPECT_LE(most, 2.01f);
  Vector3 e = cam->transform().eulerAngles();
  // By now the shake is over: the roll is gone, and pitch and yaw are as they were set.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, e.z), 0.0f, 1e-3f);
  EXPECT_NEAR(e.x, 40.0f, 1e-2f);
  EXPECT_NEAR(e.y, 10.0f, 1e-2f);
}

}  // namespace
