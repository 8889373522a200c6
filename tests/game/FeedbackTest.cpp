/*
 * Checks what the player hears, feels and sees during a match: sounds, vibration, floating
 * numbers, bursts, rings, rival markers and the menu panels. The fixture puts fakes in place of
 * the vibrator, the native dialog and the application quit, so the tests can read back requests
 * that would otherwise reach the device. Most tests load the main scene, start the match, trigger
 * one event and step frames until its timed effect has peaked, settled or been parked for reuse.
 * Several look into the pools as well as at the screen, because a reused object must look like a
 * new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/input/InputModule.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/vibration/VibrationManager.h"
#include "game/city/HumanGroup.h"
#include "game/city/HumanMaker.h"
#include "game/dinosaurs/DinosaurMouth.h"
#include "game/opponents/EnemyIcon.h"
#include "game/opponents/EnemyIconViewer.h"
#include "game/presentation/Effector.h"
#include "game/presentation/PlayerCircleViewer.h"
#include "game/presentation/PopNumber.h"
#include "game/progression/AndroidBackButton.h"
#include "game/progression/InGameDialog.h"
#include "game/progression/Settings.h"
#include "game/progression/SoundManager.h"
#include "fakes/FakeApplicationQuit.h"
#include "fakes/FakeNativeDialog.h"
#include "fakes/FakeVibrator.h"
#include "platform/StoredSettings.h"
#include "support/MatchFixture.h"

namespace {

using engine::Color;
using engine::Vector3;
using Orvane::VibrationManager;

// Owns the fakes and offers short accessors to the scene's shared objects. The accessors
// dereference what they find without a check, so call them only after LoadMain.
class FeedbackTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    platform::Vibrator::SetCurrent(&motor);
    platform::NativeDialog::SetCurrent(&dialog);
    platform::ApplicationQuit::SetCurrent(&quit);
  }
  void TearDown() override {
    // The fakes are members of this fixture, so the platform must let go of them here, before they
    // are destroyed with it.
    platform::Vibrator::SetCurrent(nullptr);
    platform::NativeDialog::SetCurrent(nullptr);
    platform::ApplicationQuit::SetCurrent(nullptr);
    MatchTest::TearDown();
  }
  SoundManager& sound() { return *SoundManager::Find(); }
  Effector& effects() { return *Effector::Find(); }
  engine::AudioMixer& mixer() { return *engine::AudioMixer::Current(); }
  // Counts every request sent to the motor since the fake was made or its list last cleared,
  // including the buzz at GO.
  int Pulses() const { return static_cast<int>(motor.buzzes.size()); }
  /// The numbers in flight, newest last.
  std::vector<PopNumber*> Flying() {
    std::vector<PopNumber*> out;
    // Parked numbers are not found by this search, so the size of the result is the number of pool
    // entries in use.
    for (PopNumber* n : engine::FindObjectsOfType<PopNumber>()) out.push_back(n);
    return out;
  }
  platform::FakeVibrator motor;
  platform::FakeNativeDialog dialog;
  platform::FakeApplicationQuit quit;
};

TEST_F(FeedbackTest, OneSoundManagerServesEveryMatchAndKeepsItsMute) {
  LoadMain();
  SoundManager* first = &sound();
  EXPECT_EQ(first->audioSources.size(), 21u);
  EXPECT_FALSE(first->Mute()) << "sound is on for a first run";
  EXPECT_EQ(first->Crowd->volume, 0.0f);
  first->SetMute(true);
  EXPECT_EQ(prefs_.GetInt("Mute", -1), 1) << "stored plainly";
  for (const auto& s : first->audioSources) EXPECT_TRUE(s->mute) << s->gameObject().name();
  // Loading the scene again brings a second SoundManager with it. The two frames let that copy
  // remove itself; the first one must survive with its mute, or the setting would be lost between
  // matches.
  LoadMain();
  Step(2);
  EXPECT_EQ(&sound(), first) << "the copy of the new scene removed itself";
  EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u);
  EXPECT_TRUE(sound().Mute());
}

TEST_F(FeedbackTest, AStoredMuteSilencesEverySourceAtCreation) {
  // The setting has to be stored before the scene loads, because this test is about what the
  // sources pick up when they are created, not about a later SetMute call.
  platform::StoredSettings::SetMute(true);
  LoadMain();
  for (const auto& s : sound().audioSources) EXPECT_TRUE(s->mute) << s->gameObject().name();
}

TEST_F(FeedbackTest, TheMatchRoarsSwellsTheCrowdAndCelebratesAClear) {
  LoadMain();
  StartMatch();
  EXPECT_TRUE(sound().Dinosaur->isPlaying());
  EXPECT_TRUE(sound().Crowd->isPlaying());
  EXPECT_EQ(mixer().playCount("Roar"), 1);
  ASSERT_FALSE(motor.buzzes.empty());
  EXPECT_EQ(motor.buzzes.back().pattern, std::vector<int>{30}) << "a medium buzz at GO";
  // 0.5 s + 0.3 s = 0.8 s, which is 24 frames at thirty to the second, so the volume is read right
  // at the peak.
  Step(24);  // the swell starts 0.5 s after GO and peaks 0.3 s later
  EXPECT_GT(sound().Crowd->volume, 0.9f);
  Step(90);
  EXPECT_NEAR(sound().Crowd->volume, 0.2f, 1e-4f) << "the swell settles low";
  game().GameClear();
  EXPECT_FALSE(sound().Crowd->isPlaying());
  EXPECT_TRUE(sound().Finish->isPlaying());
  EXPECT_TRUE(motor.buzzes.back().isPattern) << "the success pattern";
}

TEST_F(FeedbackTest, ASecondShoutStartsFromWhereTheFirstHadGot) {
  LoadMain();
  sound().CrowdShout();
  Step(4);
  float reached = sound().Crowd->volume;
  // These two bounds make sure the second shout lands in the middle of the rise. At the floor or
  // at the peak, the comparison below could not tell a restart from a continuation.
  ASSERT_GT(reached, 0.2f);
  ASSERT_LT(reached, 1.0f);
  sound().CrowdShout();
  Step(1);
  EXPECT_GE(sound().Crowd->volume, reached) << "no drop back to silence";
  // Also rules out a jump straight to full volume: one frame may add less than half.
  EXPECT_LT(sound().Crowd->volume, reached + 0.5f);
  Step(100);
  EXPECT_NEAR(sound().Crowd->volume, 0.2f, 1e-4f) << "only the second swell ran on";
}

// Loudness (RMS of 16-bit samples) of a stretch of a recorded WAV, by stereo frame.
double Loudness(const std::string& path, int64_t fromFrame, int64_t toFrame) {
  std::ifstream in(path, std::ios::binary);
  // Skips the 44-byte WAV header; a stereo frame of 16-bit samples takes 4 bytes, so frame 100
  // starts at byte 444.
  in.seekg(44 + fromFrame * 4);
  double sum = 0;
  int64_t n = 0;
  for (int64_t f = fromFrame; f < toFrame && in; ++f) {
    int16_t lr[2];
    in.read(reinterpret_cast<char*>(lr), sizeof lr);
    // Only the left channel is measured. The cast to double comes before the product, so the sum
    // is built in floating point.
    sum += static_cast<double>(lr[0]) * lr[0];
    ++n;
  }
  // An empty stretch, or a file that could not be opened, gives 0 rather than a division by zero.
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

TEST_F(FeedbackTest, APlayersBiteSoundsVibratesAndPopsItsWorth) {
  LoadMain();
  StartMatch();
  Step(60);  // past the roar at GO, with the crowd noise up
  TempDir out;
  ASSERT_TRUE(mixer().StartRecording(out / "bite.wav"));
  // Records half a second of background before the bite. The comparison below reaches back four
  // tenths of a second, so a shorter lead-in would start before the recording does.
  Step(15);
  auto* mouth = player().GetComponentInChildren<DinosaurMouth>();
  HumanGroup& crowd = *HumanMaker::Instance()->humans.at(0);
  crowd.transform().SetPosition(player().transform().position() + Vector3(0, 0, 3));
  // Read before the bite, so the expected taps and the popped number come from the group as it was
  // when eaten.
  int worth = crowd.HumanNumber();
  // Drops the buzz from GO; otherwise it would be counted among the taps and fail the check on
  // their pattern.
  motor.buzzes.clear();
  int bites = mixer().playCount("Bite");
  // Calls the trigger handler directly, so the bite happens at a known moment instead of waiting
  // for the physics to report contact.
  mouth->OnTriggerEnter(*crowd.col);
  Step(15);
  EXPECT_EQ(mixer().playCount("Bite"), bites + 1);
  // A group worth 3 gives 3 taps, and one worth 7 gives 4.
  EXPECT_EQ(Pulses(), std::min(4, worth)) << "one light tap per head, four at most";
  ASSERT_TRUE(mixer().StopRecording());
  const auto& log = mixer().playLog();
  auto bite = std::find_if(log.begin(), log.end(), [](const auto& p) { return p.name == "Bite"; });
  ASSERT_NE(bite, log.end());
  const int64_t f = bite->frame, tenth = 4410;
  // Compares the 0.2 s from the bite onward with the 0.3 s that ends a tenth before it. The gap
  // keeps the start of the bite out of the background figure, and the factor 1.3 asks for a clear
  // difference.
  EXPECT_GT(Loudness(out / "bite.wav", f, f + 2 * tenth), 1.3 * Loudness(out / "bite.wav", f - 4 * tenth, f - tenth))
      << "the bite is the loud moment";
  for (const auto& b : motor.buzzes) EXPECT_EQ(b.pattern, std::vector<int>{15});
  EXPECT_EQ(effects().killCountText->text(), std::to_string(player().eatCount));
  std::vector<PopNumber*> flying = Flying();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->textMesh->text(), "+" + std::to_string(worth));
}

TEST_F(FeedbackTest, NumbersShowTheirCaseAndTheirPoolRunsDry) {
  LoadMain();
  StartMatch();
  // One row for each look a number can have. The level-up row goes through LevelUp instead of
  // AddScore, so its number 0 is not used.
  struct Case {
    int number;
    bool kill, levelUp;
    std::string text;
    Color color;
    float scale;  // against the plain number's
  } cases[] = {
      {12, false, false, "+12", PopNumber::yellow, PopNumber::AmountScale(12)},
      {8, false, false, "+8", PopNumber::white, PopNumber::AmountScale(8)},
      {40, true, false, "Kill +40", Color(0, 1, 1, 1), 1.5f},
      {0, false, true, "Level Up!", Color(1.0f, 0.9216f, 0.0157f, 1), 1.6f},
  };
  const Vector3 at = player().transform().position();
  // The size follows the player's height. At a scale of 1 a plain number is 1.25 high, a kill 1.25
  // * 1.5 = 1.875 and a level-up 1.25 * 1.6 = 2.
  const float plain = player().transform().localScale().y * 0.75f + 0.5f;
  auto showEveryCase = [&](const char* round, bool backwards) {
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[backwards ? std::size(cases) - 1 - i : i];
      SCOPED_TRACE(std::string(round) + " " + c.text);
      if (c.levelUp) effects().LevelUp(player(), at, 2);
      else effects().AddScore(player(), c.number, at, c.kill);
      // The size overshoots or grows at first, so it is compared only once it has settled.
      Step(4);  // past the pop
      PopNumber* n = nullptr;
      for (PopNumber* p : Flying()) {
        if (p->textMesh->text() == c.text) n = p;
      }
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(n->textMesh->colorGradient.topLeft, c.color);
      EXPECT_GT(n->textMesh->outlineWidth, 0.1f) << "outlined, to read on any ground";
      EXPECT_NEAR(n->transform().localScale().y, plain * c.scale, 1e-4f);
    }
  };
  showEveryCase("first", false);
  effects().AddScore(bot(0), 50, at, false);
  EXPECT_EQ(Flying().size(), 4u) << "a bot's score shows nothing";
  // The four cases are still in flight, so 4 + 11 = 15 uses up the pool. No frame passes in this
  // loop, so none can land in between.
  for (int i = 0; i < 11; ++i) effects().AddScore(player(), 1, at, false);
  EXPECT_EQ(Flying().size(), 15u);
  effects().AddScore(player(), 1, at, false);
  EXPECT_EQ(Flying().size(), 15u) << "the sixteenth number finds the pool empty";
  Step(50);
  EXPECT_TRUE(Flying().empty()) << "all back in the pool after their float";
  EXPECT_EQ(effects().inactiveNumbers.size(), 15u);
  // Parked numbers come back as new: each case's own text, colour and size,
  // whatever the number showed before (backwards, the first back shows another case).
  showEveryCase("again", true);
  // 15 parked less the 4 just shown. A lower count would mean a number was taken and not
  // displayed.
  EXPECT_EQ(effects().inactiveNumbers.size(), 11u);
}

TEST_F(FeedbackTest, QuickNumbersStackAndASecondLevelRenewsTheOneCallOut) {
  LoadMain();
  StartMatch();
  const Vector3 at = player().transform().position();
  effects().AddScore(player(), 3, at, false);
  effects().AddScore(player(), 3, at, false);
  std::vector<PopNumber*> two = Flying();
  ASSERT_EQ(two.size(), 2u);
  // No frame runs between the two calls, so the gap comes from where they were placed, not from
  // one having floated longer.
  const float gap = std::fabs(two[0]->transform().position().y - two[1]->transform().position().y);
  EXPECT_GT(gap, 0.9f * PopNumber::LineHeight) << "the second stands over the first, not on it";
  Step(30);
  effects().LevelUp(player(), at, 2);
  Step(10);
  effects().LevelUp(player(), at, 3);
  int callOuts = 0;
  for (PopNumber* p : Flying()) callOuts += p->textMesh->text() == "Level Up!" ? 1 : 0;
  EXPECT_EQ(callOuts, 1) << "two levels in one meal: one call-out";
  // Now 50 frames after the first level-up but only 40 after the second, so the call-out is still
  // up only if its time was restarted.
  Step(40);
  callOuts = 0;
  for (PopNumber* p : Flying()) callOuts += p->textMesh->text() == "Level Up!" ? 1 : 0;
  EXPECT_EQ(callOuts, 1) << "renewed by the second level, so it shows its full time again";
}

TEST_F(FeedbackTest, BurstsShowOnlyOnScreenAndAreReused) {
  LoadMain();
  StartMatch();
  const Vector3 here = player().transform().position();
  // Collects the effector's bursts by active state. The match is on the object's name, so renaming
  // the prefab would leave these lists empty.
  auto bursts = [&](bool shown) {
    std::vector<engine::Transform*> out;
    for (int i = 0; i < effects().transform().childCount(); ++i) {
      engine::Transform* child = effects().transform().GetChild(i);
      if (child->gameObject().name() == "EatEffect" && child->gameObject().activeSelf() == shown) out.push_back(child);
    }
    return out;
  };
  const size_t made = bursts(false).size();
  EXPECT_GT(made, 0u) << "some are made with the scene";
  EXPECT_EQ(effects().unusedKillEffects.size(), made);
  // Far outside the view the call must take nothing from either list, or bursts nobody sees would
  // use up the spare ones.
  effects().KillEffect(here + Vector3(0, 0, 5000), 1);
  EXPECT_TRUE(effects().inactiveKillEffects.empty());
  EXPECT_TRUE(bursts(true).empty()) << "off screen: no burst";
  // Two lists are at work: unusedKillEffects holds bursts made with the scene and not yet shown,
  // inactiveKillEffects those parked after use.
  effects().KillEffect(here, 3);
  ASSERT_EQ(bursts(true).size(), 1u);
  EXPECT_EQ(bursts(false).size(), made - 1) << "the first one shown was made with the scene, not in play";
  EXPECT_NEAR(bursts(true)[0]->localScale().x, 2.0f, 1e-4f) << "and looks like one made new";
  Step(16);
  ASSERT_EQ(effects().inactiveKillEffects.size(), 1u) << "parked after half a second";
  effects().KillEffect(here, 3);
  EXPECT_TRUE(effects().inactiveKillEffects.empty());
  ASSERT_EQ(bursts(true).size(), 1u) << "the parked burst came back";
  // The count of idle bursts is unchanged, so a parked burst is preferred and the spare ones stay
  // untouched.
  EXPECT_EQ(bursts(false).size(), made - 1);
  // 0.75 * 3 + 1.5 = 3.75, while the first showing above measured 2.
  EXPECT_NEAR(bursts(true)[0]->localScale().x, 0.75f * 3 + 1.5f, 1e-4f);
}

TEST_F(FeedbackTest, OneShotEffectsAreParkedAndComeBackAtTheirOwnScale) {
  LoadMain();
  StartMatch();
  const Vector3 here = player().transform().position();
  effects().MeteorEffect(here);
  // The references are kept across the frames below, so the test can tell a parked object, which
  // still exists, from a removed one.
  engine::Ref<engine::GameObject> meteor(engine::GameObject::Find("MeteorExplosion"));
  ASSERT_TRUE(meteor);
  effects().LevelUp(player(), here, 5);
  engine::Ref<engine::GameObject> level(engine::GameObject::Find("LevelUpEffect"));
  ASSERT_TRUE(level);
  EXPECT_NEAR(level->transform().localScale().x, 2.0f, 1e-4f);
  Step(40);
  ASSERT_TRUE(meteor) << "parked after its second, not removed";
  EXPECT_FALSE(meteor->activeSelf());
  EXPECT_FALSE(level->activeSelf());
  effects().MeteorEffect(here + Vector3(3, 0, 0));
  effects().LevelUp(player(), here, 5);
  EXPECT_TRUE(meteor->activeSelf()) << "the parked explosion came back";
  EXPECT_NEAR(meteor->transform().position().x, here.x + 3.0f, 1e-4f);
  // Getting the same object back shows that the parked effect was used again and no second one was
  // made.
  EXPECT_EQ(engine::GameObject::Find("LevelUpEffect"), level.Get());
  EXPECT_NEAR(level->transform().localScale().x, 2.0f, 1e-4f) << "a reused burst does not grow again";
}

TEST_F(FeedbackTest, RingsFollowFillGrowAndGoWithTheirDinosaurs) {
  LoadMain();
  StartMatch();
  PlayerCircleViewer& rings = *PlayerCircleViewer::Find();
  EXPECT_EQ(rings.circles.size(), 15u) << "one ring per dinosaur";
  player().SetColor();  // a skin change recolours, it adds no ring
  EXPECT_EQ(rings.circles.size(), 15u);
  engine::Image* fill = rings.ImageOf(player());
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->color(), player().color);
  player().AddScore(20);
  // 20 of the 40 needed for level 2 fills half the ring.
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4f);
  // The total is now 220: past the thresholds 40 and 130 but short of 250. Until level 3 arrives
  // the score lies beyond the current threshold, and the fill must stop at 1.
  player().AddScore(200);  // level 2 at once, 3 a tenth later; the ring shows full meanwhile
  EXPECT_EQ(fill->fillAmount(), 1.0f);
  Step(6);
  EXPECT_EQ(rings.RingOf(player())->localScale(), player().transform().localScale());
  Step(1);
  // The ring is expected a tenth of a unit away from the dinosaur's own position, not exactly on
  // it.
  EXPECT_NEAR((rings.RingOf(player())->position() - player().transform().position()).magnitude(), 0.1f, 1e-3f);
  bot(0).Death("Meteor");
  EXPECT_EQ(rings.RingOf(bot(0)), nullptr) << "gone at once, while the body lingers";
  EXPECT_EQ(rings.circles.size(), 14u);
}

TEST_F(FeedbackTest, MarkersWarnOnlyOfStrongerRivalsBesideTheScreen) {
  LoadMain();
  StartMatch();
  EnemyIconViewer* viewer = engine::FindObjectOfType<EnemyIconViewer>();
  ASSERT_NE(viewer, nullptr);
  ASSERT_EQ(viewer->enemyIcons.size(), 15u);
  EnemyIcon& icon = *viewer->enemyIcons[1];
  ASSERT_EQ(icon.dinosaur.Get(), &bot(0));
  // Levels are set directly, which leaves scores and sizes alone, because only the comparison of
  // levels matters here.
  player().Level = 3;
  bot(0).Level = 5;
  struct Case {
    Vector3 v;
    bool emergency;
  } cases[] = {{{1.3f, 0.5f, 10}, true},   {{1.6f, 0.5f, 10}, false}, {{0.5f, 1.2f, 10}, false},
               {{-0.3f, 0.5f, 10}, true},  {{-0.3f, 1.3f, 10}, false}, {{1.2f, -0.2f, 10}, true}, {{1.2f, -0.45f, 10}, false}};
  for (const Case& c : cases) EXPECT_EQ(icon.IsEmergency(c.v), c.emergency) << c.v.x << ", " << c.v.y;
  bot(0).Level = 3;
  EXPECT_FALSE(icon.IsEmergency({1.3f, 0.5f, 10})) << "an equal never warns";

  engine::Camera* cam = engine::Camera::main();
  // Where a viewport point meets the street.
  auto ground = [&](float x, float y) {
    Vector3 screen = cam->ViewportToScreenPoint({x, y, 0});
    Vector3 o, d;
    cam->ScreenPointToRay({screen.x, screen.y}, o, d);
    // Solves o.y + t * d.y = 0 for the street at height 0. With o.y = 20 and d.y = -0.5, t is 40.
    // The ray must not run level, or this divides by zero.
    return o + d * (-o.y / d.y);
  };
  // A stand-in target, so no body or brain moves it between placing and looking.
  engine::Transform& target = engine::GameObject::Create("Target")->transform();
  auto place = [&](float x, float y, float height) {
    Vector3 p = ground(x, y);
    // Only the height is replaced, so a target can be sunk below a street point without changing
    // its x and z.
    target.SetPosition({p.x, height, p.z});
    icon.UpdatePos(player().transform(), target);
  };
  place(1.05f, 0.5f, 0.0f);
  EXPECT_FALSE(icon.IsShown()) << "just inside the margin counts as on screen";
  place(1.6f, 0.5f, 0.0f);
  // Both levels are 3 by now and the marker still shows: UpdatePos goes by position here, while
  // IsEmergency is what weighs the levels.
  ASSERT_TRUE(icon.IsShown());
  // The marker is held at the right margin: with a width of 1000 and a margin of 0.1 it would sit
  // at x = 900.
  EXPECT_NEAR(icon.transform().position().x, engine::Screen::width() * (1.0f - icon.horizontalMargin.y), 1.0f);
  EXPECT_NEAR(icon.transform().position().y, engine::Screen::height() * 0.5f, 2.0f);
  EXPECT_NEAR(icon.imageTransform->localEulerAngles().z, 0.0f, 25.0f) << "the arrow points right, toward the rival";
  place(0.5f, 1.3f, 0.0f);
  ASSERT_TRUE(icon.IsShown());
  EXPECT_NEAR(icon.transform().position().y, engine::Screen::height() * (1.0f - icon.verticalMargin.y), 1.0f);
  place(1.6f, 0.5f, -1.0f);
  EXPECT_FALSE(icon.IsShown()) << "under the ground: no marker";
  // Switched on by hand first, so that finding it off a frame later proves the rival's death hid
  // it.
  icon.SetShown(true);
  bot(0).Death("Meteor");
  Step(1);
  EXPECT_FALSE(icon.IsShown()) << "no marker for a dead rival";
}

TEST_F(FeedbackTest, TheBackKeyClosesTheTopPanelThenAsksInTheGamesOwnPanel) {
  LoadMain();
  StartMatch();
  auto* back = engine::FindObjectOfType<AndroidBackButton>();
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->dialog.Get(), nullptr);
  InGameDialog& question = *back->dialog;
  // A full press takes two frames. The key has to be released as well, or the next call would not
  // count as a new press.
  auto press = [&] {
    engine::InputModule::Current()->QueueKeyDown(engine::KeyCode::Escape);
    Step(1);
    engine::InputModule::Current()->QueueKeyUp(engine::KeyCode::Escape);
    Step(1);
  };
  auto* settings = engine::FindObjectOfType<Settings>(true);
  settings->Show();
  Step(10);
  ASSERT_GT(settings->canvasGroup->alpha, 0.9f);
  press();
  Step(10);
  EXPECT_EQ(settings->canvasGroup->alpha, 0.0f) << "the open panel closes first";
  EXPECT_FALSE(question.isShowing());
  EXPECT_FALSE(back->isExistAlert());

  press();
  ASSERT_TRUE(question.isShowing()) << "with nothing open, the question comes";
  EXPECT_TRUE(back->isExistAlert());
  EXPECT_EQ(question.messageText->text(), "Are you sure you want to quit?");
  EXPECT_TRUE(dialog.requests().empty()) << "the game asks in its own panel, not the system's box";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the match stands still while it asks";
  // Frames and input go on while the time scale is 0; otherwise the question could never be
  // closed.
  press();
  EXPECT_FALSE(question.isShowing()) << "the back key again means no";
  Step(1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "play goes on";
  EXPECT_EQ(quit.quitCount, 0);

  press();
  ASSERT_TRUE(question.isShowing()) << "the question comes again";
  question.Answer(platform::DialogChoice::Yes);
  EXPECT_EQ(quit.quitCount, 0) << "the answer only sets a flag";
  Step(1);
  EXPECT_EQ(quit.quitCount, 1) << "the quit happens on the next frame";
  // Two more frames check that the flag is used up, so one answer does not quit again on every
  // frame.
  Step(2);
  EXPECT_EQ(quit.quitCount, 1);
}

TEST_F(FeedbackTest, TheSettingsSwitchesFlipStoreAndGiveASample) {
  LoadMain();
  auto* settings = engine::FindObjectOfType<Settings>(true);
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->canvasGroup->alpha, 0.0f) << "hidden at load";
  EXPECT_EQ(settings->vibration->sprite, settings->vibrateOn);
  EXPECT_EQ(settings->mute->sprite, settings->muteOff);
  settings->ToggleVibrate();
  EXPECT_FALSE(VibrationManager::Instance().Enable());
  EXPECT_EQ(settings->vibration->sprite, settings->vibrateOff);
  // This test never starts the match, so the buzz at GO cannot blur these counts.
  EXPECT_TRUE(motor.buzzes.empty()) << "no sample when turning it off";
  settings->ToggleVibrate();
  EXPECT_EQ(motor.buzzes.size(), 1u) << "a light sample when turning it on";
  settings->ToggleMute();
  EXPECT_TRUE(sound().Mute());
  EXPECT_EQ(settings->mute->sprite, settings->muteOn);
  int roars = mixer().playCount("Roar");
  settings->ToggleMute();
  EXPECT_EQ(mixer().playCount("Roar"), roars + 1) << "the roar as a sample of sound back on";
  // Leaves vibration off and sound muted, the opposite of the first-run state, so the checks at
  // the end cannot pass on defaults alone.
  settings->ToggleVibrate();
  settings->ToggleMute();
  // As the next launch finds them.
  VibrationManager::ResetInstanceForTests();
  EXPECT_FALSE(VibrationManager::Instance().Enable());
  EXPECT_TRUE(platform::StoredSettings::Mute());
}

}  // namespace
