/*
 * Checks what a dinosaur's foot does to the things it lands on: crowds, rivals, meat, buildings,
 * cars and obstacles. The fixture starts a real match, then the tests place a target and call the
 * foot's collision callback with a hand-made contact instead of waiting for physics to produce
 * one. Results are read from the dinosaur's eat count and impact velocity, the match statistics,
 * and the target's layer and body. Two tests check that a finished match or a dead dinosaur scores
 * nothing, one of them through the mouth.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/city/BuildingManager.h"
#include "game/city/CityManager.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/city/Meat.h"
#include "game/city/OB.h"
#include "game/dinosaurs/DinosaurFoot.h"
#include "game/dinosaurs/DinosaurMouth.h"
#include "game/opponents/Enemy.h"
#include "game/scene/GameLayers.h"
#include "support/MatchFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class StompTest : public MatchTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, then the scene, then the match; the helpers below reach into
    // the running match and would find no player, bots or crowds before that.
    MatchTest::SetUp();
    LoadMain();
    StartMatch();
  }
  // The checked access turns a bad index into an exception; a negative one wraps to a huge size_t
  // and fails the same way.
  HumanGroup& crowd(int i) { return *HumanMaker::Instance()->humans.at(static_cast<size_t>(i)); }
  DinosaurFoot& foot(Dinosaur& d) { return *d.Foot; }
  // What the physics hands a foot when it meets collider at point.
  static engine::Collision Touch(engine::Collider& collider, const Vector3& point) {
    engine::Collision c(&collider, collider.attachedRigidbody());
    // The contact has an upward normal and a slight overlap of 0.01, and names only the touched
    // collider; the slot before it stays null.
    c.contacts.push_back({point, Vector3::up(), -0.01f, nullptr, &collider});
    return c;
  }
  // Calls the callback directly, so its effects can be checked on the next line without a Step.
  // The dinosaur need not really overlap the collider.
  void Hit(Dinosaur& d, engine::Collider& collider, const Vector3& point) {
    foot(d).OnCollisionEnter(Touch(collider, point));
  }
  // A kinematic box on the layer feet kick, like the city's own.
  static engine::BoxCollider& Box(const char* name, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(GameLayers::Default);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so the box stays where it was put until a foot throws it.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    return *box;
  }
  // Only raises the level: a dinosaur already at or above it is left as it is.
  void LevelTo(Dinosaur& d, int level) {
    while (d.Level < level) d.LevelUp();
  }
  // A point 6 units ahead along +z and dx to the side, worked out afresh from the player's
  // position on each call.
  Vector3 Beside(float dx) { return player().transform().position() + Vector3(dx, 0, 6); }
};

TEST_F(StompTest, CrushingACrowdScoresItsHumans) {
  HumanGroup& c = crowd(0);
  c.transform().SetPosition(Beside(0));
  // Read before the hit, because a crushed crowd may be recycled and then no longer tell what it
  // was worth.
  int worth = c.HumanNumber();
  Hit(player(), *c.col, c.transform().position());
  EXPECT_EQ(player().eatCount, worth);
  EXPECT_EQ(game().Stat.EatHuman, worth);
  EXPECT_TRUE(c.released || c.transform().position() != Beside(0)) << "the crowd went back to the spawner";
}

TEST_F(StompTest, RivalsTwoLevelsDownAreTrampledOneLevelDownBounced) {
  struct Case {
    int rivalLevel;
    bool trampled;
  };
  // The level also serves as the bot's index, so the cases use bots 3 and 4 and the rival trampled
  // first cannot disturb the second case. Against a player at level 5, level 3 is two below and
  // level 4 is one below.
  for (Case k : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(k.rivalLevel);
    Dinosaur& rival = bot(k.rivalLevel);
    LevelTo(player(), 5);
    LevelTo(rival, k.rivalLevel);
    Step(1);
    // The player keeps its score between the cases, so each one compares the gain and not the
    // total.
    int before = player().eatCount;
    auto* body = rival.GetComponentInChildren<engine::CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    // Only the contact is placed in front of the player; the rival stays where the match put it.
    Vector3 at = player().transform().position() + Vector3(0, 0.5f, 1.5f);
    Hit(player(), *body, at);
    EXPECT_EQ(rival.IsDead(), k.trampled);
    EXPECT_EQ(player().eatCount - before, k.trampled ? 30 : 0);
    if (!k.trampled) {
      ASSERT_TRUE(player().enemyImpactVelocity && rival.enemyImpactVelocity);
      EXPECT_NEAR(player().enemyImpactVelocity->magnitude(), 0.25f, 1e-4f);
      EXPECT_NEAR(player().enemyImpactVelocity->y, 0.0f, 1e-6f) << "a bounce stays on the street";
      EXPECT_LT(player().enemyImpactVelocity->z, 0.0f) << "pushed away from the rival in front";
      // The two pushes are equal and opposite, so their sum is zero.
      EXPECT_NEAR((*player().enemyImpactVelocity + *rival.enemyImpactVelocity).magnitude(), 0.0f, 1e-5f);
    }
    // Cleared so that a bounce from one case cannot satisfy the checks of the next.
    player().enemyImpactVelocity.reset();
  }
  // Counted over both cases: the trampled rival adds one and the bounced one adds nothing.
  EXPECT_EQ(game().Stat.EatDinosaur, 1);
}

TEST_F(StompTest, MeatIsThePlayersAndClearsAllPieces) {
  Step(40);  // the first stage has filled its meat points
  CityManager* city = CityManager::Instance();
  ASSERT_EQ(city->meats.size(), 11u);
  HumanGroup* meat = city->meats.front()->GetComponent<HumanGroup>();
  // The bot goes first on the same piece the player takes next, so its hit must also leave the
  // meat in place.
  Hit(bot(0), *meat->col, meat->transform().position());
  EXPECT_EQ(bot(0).eatCount, 0) << "a bot walks over meat";
  int before = player().eatCount;
  Hit(player(), *meat->col, meat->transform().position());
  EXPECT_EQ(player().eatCount - before, 300);
  EXPECT_EQ(game().Stat.EatMeat, 1);
  // A second piece met in the same frame is already being cleared away.
  HumanGroup* other = city->meats.back()->GetComponent<HumanGroup>();
  // No Step lies between the two hits, so this piece still exists although the first hit has
  // already claimed the whole set.
  Hit(player(), *other->col, other->transform().position());
  EXPECT_EQ(player().eatCount - before, 300);
  EXPECT_EQ(game().Stat.EatMeat, 1);
  // The pieces disappear with the next frame, after which the references left in the list must
  // read as false.
  Step(1);
  for (const auto& m : city->meats) EXPECT_FALSE(m) << "every piece is gone";
}

TEST_F(StompTest, ABuildingThatHoldsBouncesTheKickerAndShowsItsGauge) {
  // The centre is 15 up and 9 ahead, so a box 30 tall and 10 deep stands level with the player's
  // position and has its near face 4 ahead.
  Vector3 at = Beside(0) + Vector3(0, 15, 3);
  engine::BoxCollider& box = Box("Building_T", at, {10, 30, 10});  // 4 humans, 24 hit points
  Hit(player(), box, player().transform().position() + Vector3(0, 0.5f, 1));
  BuildingManager* buildings = BuildingManager::Instance();
  // The building manager keys its hit points and gauges by the object's instance id.
  uint64_t key = box.gameObject().GetInstanceID();
  float damage = DinosaurFoot::KickDamage(1, true);
  EXPECT_FLOAT_EQ(buildings->remainHp.at(key), 24.0f - damage);
  ASSERT_TRUE(player().enemyImpactVelocity);
  Vector3 push = *player().enemyImpactVelocity;
  // The push lies flat and is three times as long as the 0.25 of a bounce off a rival.
  EXPECT_NEAR(push.magnitude(), 0.75f, 1e-4f);
  EXPECT_NEAR(push.y, 0.0f, 1e-6f);
  EXPECT_LT(push.z, 0.0f) << "away from the building's centre";
  EXPECT_TRUE(buildings->gaugeMap.contains(key));
  // Still on the layer feet kick, so a damaged building can be hit again.
  EXPECT_EQ(box.gameObject().layer(), GameLayers::Default);
}

TEST_F(StompTest, AFallenBuildingThrowsItsStackAndPoursOutCrowds) {
  Vector3 at = Beside(0) + Vector3(0, 5, 3);
  engine::BoxCollider& base = Box("Stack_T_a", at, {8, 10, 8});
  // Both boxes are 10 tall with centres 10 apart, so the top one rests exactly on the base.
  engine::BoxCollider& top = Box("Stack_T_b", at + Vector3(0, 10, 0), {8, 10, 8});
  // Seeds the base with 0.1 of 10 hit points so that one kick brings it down. The top gets no
  // entry: it must go because its base went.
  BuildingManager::Instance()->remainHp[base.gameObject().GetInstanceID()] = 0.1f;
  BuildingManager::Instance()->maxHp[base.gameObject().GetInstanceID()] = 10.0f;
  Hit(player(), base, player().transform().position() + Vector3(0, 0.5f, 1));
  for (engine::BoxCollider* piece : {&base, &top}) {
    EXPECT_EQ(piece->gameObject().layer(), DinosaurFoot::ThrownLayer);
    auto* body = piece->gameObject().GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_GE(body->velocity().y, 25.0f);
  }
  // One kick, but both pieces of the stack count.
  EXPECT_EQ(game().Stat.DestroyBuilding, 2);
  EXPECT_FALSE(player().enemyImpactVelocity) << "a falling building does not push back";
  // Thrown pieces are skipped by every foot.
  engine::Ref<engine::BoxCollider> stays(&top);
  Hit(bot(0), top, top.transform().position());
  EXPECT_EQ(game().Stat.DestroyBuilding, 2);
  // Thirty steps make one second, so this is two seconds and five steps to spare.
  Step(30 * 2 + 5);
  EXPECT_FALSE(stays) << "a thrown piece goes away within two seconds";
}

TEST_F(StompTest, ACarBreaksAtOnce) {
  // Box gives the car the same layer and components as a building; only name, size and position
  // differ.
  engine::BoxCollider& car = Box("CityCar_T", Beside(2), {2, 1.5f, 4.2f});
  Hit(player(), car, car.transform().position());
  EXPECT_EQ(game().Stat.DestroyCar, 1);
  // Cars and buildings have separate counters, and a car must not raise both.
  EXPECT_EQ(game().Stat.DestroyBuilding, 0);
  EXPECT_EQ(car.gameObject().layer(), DinosaurFoot::ThrownLayer);
  EXPECT_FALSE(car.enabled()) << "the car's collider goes off at once";
  EXPECT_FLOAT_EQ(car.gameObject().GetComponent<engine::Rigidbody>()->velocity().y, 10.0f);
  EXPECT_EQ(player().eatCount, 0) << "the pop-up of 2 is shown only";
  // A bot's car counts for nobody.
  engine::BoxCollider& other = Box("CityCar_U", bot(0).transform().position() + Vector3(0, 0, 3), {2, 1.5f, 4.2f});
  Hit(bot(0), other, other.transform().position());
  EXPECT_EQ(game().Stat.DestroyCar, 1);
}

TEST_F(StompTest, AnObstaclePushesBackAndTurnsABot) {
  Dinosaur& b = bot(0);
  // The bot starts out heading straight for the wall.
  b.enemy->moveDir = Vector3(0, 0, 1);
  GameObject* wall = GameObject::Create("OB_T");
  wall->SetLayer(GameLayers::OB);
  wall->transform().SetPosition(b.transform().position() + Vector3(0, 0, 4));
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->SetSize({20, 8, 2});
  auto* ob = wall->AddComponent<OB>();
  ob->IsMeteorOB = true;
  // The contact point is the bot's own position, not the wall's near face 3 units ahead.
  Hit(b, *box, b.transform().position());
  ASSERT_TRUE(b.enemyImpactVelocity);
  EXPECT_NEAR(b.enemyImpactVelocity->magnitude(), 0.575f, 1e-4f);
  // With a length of 0.575 and z below -0.5, at most about 0.28 is left for any sideways part.
  EXPECT_LT(b.enemyImpactVelocity->z, -0.5f) << "a meteor's rock pushes straight away";
  ASSERT_TRUE(b.enemy->moveDir);
  // Whatever heading the bot takes up, it must be a direction of length one.
  EXPECT_NEAR(b.enemy->moveDir->magnitude(), 1.0f, 1e-4f);
}

TEST_F(StompTest, NothingHappensAfterTheEndOrForTheDead) {
  HumanGroup& c = crowd(0);
  c.transform().SetPosition(Beside(0));
  bot(0).Death("Test");
  // The crowd is left untouched by the dead bot, since the player steps on the same one after the
  // match has ended.
  Hit(bot(0), *c.col, c.transform().position());
  EXPECT_EQ(bot(0).eatCount, 0);
  game().GameClear();
  Hit(player(), *c.col, c.transform().position());
  engine::BoxCollider& car = Box("CityCar_T", Beside(2), {2, 1.5f, 4.2f});
  Hit(player(), car, car.transform().position());
  EXPECT_EQ(player().eatCount, 0);
  EXPECT_EQ(game().Stat.DestroyCar, 0);
  // The car was not thrown either: it keeps the layer it was made with.
  EXPECT_EQ(car.gameObject().layer(), GameLayers::Default);
}

TEST_F(StompTest, ABiteInFlightAtTheEndAddsNothing) {
  DinosaurMouth* mouth = player().GetComponentInChildren<DinosaurMouth>();
  crowd(0).transform().SetPosition(player().transform().position() + Vector3(0, 0, 3));
  mouth->OnTriggerEnter(*crowd(0).col);
  // Makes sure a bite is really under way; without one the checks below would hold for no reason.
  ASSERT_TRUE(mouth->IsEating());
  game().GameClear();
  // Two thirds of a second, in which the pending bite could still deliver its score.
  Step(20);
  EXPECT_EQ(player().eatCount, 0);
  // Coins are half the eat count in whole numbers, so here both sides are 0.
  EXPECT_EQ(game().earnedCoin, player().eatCount / 2);
  EXPECT_EQ(game().Stat.EatHuman, 0);
}

}  // namespace
