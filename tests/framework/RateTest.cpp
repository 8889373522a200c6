/*
 * Drives the rating prompt from the question to what follows it: a high score opens the store
 * page, a poor one a feedback mail, and postponing lets the prompt come back later. The fixture
 * gives the manager a dialog built in code and a fake URL opener, so a test can read which address
 * was opened. Tests set the time of day on a fake clock and run frames by hand, because the
 * dialog's input delay and the star animation need frames to pass.
 */
#include <gtest/gtest.h>

#include "StorageFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/rate/RateManager.h"
#include "framework/storage/EncryptedPrefs.h"
#include "fakes/FakeUrlOpener.h"

using namespace Orvane::Store::Rate;

namespace {
// Assembles the dialog with its label, button and stars. SetUp comes after all of them are
// assigned, and the dialog is returned inactive, so a test that bypasses the manager has to
// activate it first.
RateDialog* MakeDialog() {
  using engine::GameObject;
  auto* root = GameObject::CreateWith<engine::RectTransform>("RateDialog");
  root->AddComponent<engine::Canvas>();
  auto* d = root->AddComponent<RateDialog>();
  d->canvas = root->AddComponent<engine::CanvasScaler>();
  auto part = [&](const std::string& name) { return GameObject::CreateWith<engine::RectTransform>(name, &root->transform()); };
  d->titleLabel = part("Title")->AddComponent<engine::Text>();
  d->postponeButton = part("Later")->AddComponent<engine::Button>();
  for (int i = 0; i < RateDialog::MaxRateScore; ++i) {
    GameObject* go = part("Star" + std::to_string(i));
    auto* star = go->AddComponent<RateStar>();
    star->sprite = go->AddComponent<engine::Image>();
    // The index counts from 0 and the score from 1: index 3 means a score of 4.
    star->index = i;
    d->stars.emplace_back(star);
  }
  d->SetUp();
  root->SetActive(false);
  return d;
}

class RateTest : public StorageTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so it encloses the opener and the
    // dialog template.
    StorageTest::SetUp();
    platform::UrlOpener::SetCurrent(&opener);
    RateManager::DefaultDialogTemplate() = [] { return MakeDialog(); };
  }
  void TearDown() override {
    RateManager::DefaultDialogTemplate() = nullptr;
    // The opener is a member of this fixture, so the global pointer must be cleared before the
    // fixture goes away.
    platform::UrlOpener::SetCurrent(nullptr);
    StorageTest::TearDown();
  }
  RateManager& rate() { return RateManager::Instance(); }
  void Step(int frames) {
    // At 30 frames a second, Step(20) passes about 0.67 s, enough to get beyond the dialog's half
    // second without input.
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 30.0);
  }
  // Moves the fake clock to a local time of day today.
  void At(int hour, int minute) {
    // The step is the wanted time minus the present one and may be negative: at 14:30, At(10, 0)
    // moves the clock back by 4.5 hours. The date stays the same.
    const platform::LocalDateTime now = platform::LocalDateTime::Now();
    clock.Advance(now.Date() + std::chrono::hours(hour) + std::chrono::minutes(minute) - now);
  }
  std::vector<int> LitStars(RateDialog& d) {
    std::vector<int> lit;
    for (auto& s : d.stars) lit.push_back(s->IsActive());
    return lit;
  }
  platform::FakeUrlOpener opener;
};

TEST_F(RateTest, SlidingFromStarTwoToFourRatesFourAndOpensTheStorePage) {
  ASSERT_TRUE(rate().ShowRateDialog()) << "the first prompt of an install is always allowed";
  RateDialog& d = *rate().GetDialog();
  EXPECT_EQ(d.titleLabel->text(), "Like our game?");
  // No frame has run since the dialog opened, so this press and release must neither close it nor
  // change the score of 1.
  d.OnPointerDownAtStar(4);
  d.OnPointerUpAtStar(4);
  EXPECT_TRUE(d.gameObject().activeSelf()) << "input in the first half second is ignored";
  EXPECT_EQ(d.RateScore(), 1);
  Step(20);
  d.OnPointerDownAtStar(1);
  d.OnPointerEnterAtStar(3);
  EXPECT_EQ(LitStars(d), (std::vector<int>{1, 1, 1, 1, 0}));
  // The release is reported for the star where the press began, index 1, yet the score follows the
  // last star entered, index 3: the result is 4, not 2.
  d.OnPointerUpAtStar(1);
  EXPECT_FALSE(d.gameObject().activeSelf());
  EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=" + engine::Application::identifier()});
  EXPECT_EQ(rate().State(), RateState::Rated);
  EXPECT_EQ(rate().RateScore(), 4);
  EXPECT_FALSE(rate().ShowRateDialog()) << "a rated player is never asked again";
}

TEST_F(RateTest, APoorScoreOpensAnEscapedFeedbackMailAndIsStored) {
  rate().Rate(3);
  ASSERT_EQ(opener.opened.size(), 1u);
  const std::string& mail = opener.opened[0];
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(mail.rfind("mailto:" + rate().emailAdress + "?subject=", 0), 0u) << mail;
  EXPECT_NE(rate().emailAdress.find(engine::Application::identifier()), std::string::npos);
  EXPECT_EQ(mail.find(' '), std::string::npos) << "no raw spaces in an address: " << mail;
  EXPECT_NE(mail.find("Feedback&body=Please%20tell%20us%20what%20you%20didn%27t%20like%3A%20"), std::string::npos) << mail;
  // The next rate() call has to build a new manager, so the state checked below cannot be left
  // over in memory.
  RateManager::ResetInstanceForTests();
  EXPECT_EQ(rate().State(), RateState::Rated) << "read back from the enciphered record";
  EXPECT_EQ(rate().CountToShow(), 1);
  EXPECT_FALSE(rate().ShowRateDialog());
}

TEST_F(RateTest, PostponingAtTenAsksAgainFromTenAtNight) {
  // A fixed starting time makes the boundary exact: twelve hours later is 22:00, so 21:59 is still
  // refused and 22:00 is allowed.
  At(10, 0);
  ASSERT_TRUE(rate().ShowRateDialog());
  Step(20);
  rate().GetDialog()->PostponeToRate();
  EXPECT_EQ(rate().State(), RateState::Unrated);
  EXPECT_TRUE(opener.opened.empty());
  At(21, 59);
  EXPECT_FALSE(rate().ShowRateDialog());
  At(22, 0);
  EXPECT_TRUE(rate().ShowRateDialog());
  // Resetting removes the stored record itself, not just the values in it.
  rate().ResetData();
  EXPECT_FALSE(Orvane::IOUtility::EncryptedPrefs::HasEncryptedKey(RateManager::RateDataKey));
  LogCapture errors(engine::LogLevel::Error);
  EXPECT_FALSE(rate().IsValid());
  EXPECT_EQ(errors.lines, std::vector<std::string>{"You must set a vaild App ID in AppStore."});
}

TEST_F(RateTest, ALitStarPopsBackToItsSize) {
  RateDialog* d = MakeDialog();
  d->gameObject().SetActive(true);
  d->SetRateScore(3);
  RateStar& third = *d->stars[2];
  // One frame in, the star is clearly enlarged; twenty frames later it must be back at exactly 1,
  // with no remainder from the animation.
  Step(1);
  EXPECT_GT(third.transform().localScale().x, 1.05f);
  Step(20);
  EXPECT_FLOAT_EQ(third.transform().localScale().x, 1.0f);
  // Scores are clamped at both ends: 9 becomes 5 and -2 becomes 1, so the first star stays lit.
  d->SetRateScore(9, false);
  EXPECT_EQ(d->RateScore(), RateDialog::MaxRateScore);
  d->SetRateScore(-2, false);
  EXPECT_EQ(LitStars(*d), (std::vector<int>{1, 0, 0, 0, 0}));
}

}  // namespace
