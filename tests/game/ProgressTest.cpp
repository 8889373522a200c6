/*
 * Checks how playing turns into goals, coins and skins, by driving the loaded main scene through
 * its managers. Counters feed the goals, unlocked goals pay coins at the end of a match, and coins
 * or a watched video hatch an egg whose skin the player can then wear. The managers are singletons
 * that the tests share with the scene, so a test loads the scene before it touches the viewer or
 * the selector. Results that play out over time are read after stepping frames, at a thirtieth of
 * a second each.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/user/VirtualCoin.h"
#include "game/progression/AchievementViewer.h"
#include "game/progression/ProgressManager.h"
#include "game/progression/RewardedVideo.h"
#include "game/progression/SkinSelector.h"
#include "game/progression/UnlockSkinDialog.h"
#include "game/scene/DinosaurLooks.h"
#include "support/MatchFixture.h"

namespace {
using Orvane::Achievement;
using Orvane::AchievementManager;
using Orvane::SkinManager;
using Op = Orvane::Calculator::CompareOperation;

class ProgressTest : public MatchTest {
 protected:
  ProgressManager& progress() { return *ProgressManager::Instance(); }
  // Returns the first goal that matches both the parameter and the value, or null when none does.
  // Callers dereference the result straight away, so the pair they ask for must exist in the goal
  // set.
  std::shared_ptr<Achievement> InSet(const std::string& param, int value) {
    for (const auto& a : AchievementManager::Instance().achievements) {
      if (a->ParamName() == param && a->Value() == value) return std::dynamic_pointer_cast<Achievement>(a);
    }
    return nullptr;
  }
  // Find is dereferenced without a check, so the main scene has to be loaded before this is
  // called.
  SkinSelector& selector() { return *engine::GameObject::Find("SkinSelectorCanvas")->GetComponent<SkinSelector>(); }
  const DinosaurLook& LookOf(const std::string& name) { return *DinosaurLooks::Shared().Find(name); }
};

TEST_F(ProgressTest, CountersAddUpInMemoryWithTheLargestSingleAmountAsBest) {
  LoadMain();
  progress().EatPeople(5);
  progress().EatPeople(3);
  progress().BreakCar();
  progress().BreakCar();
  auto values = progress().data();
  // The pair holds the largest single amount, then the sum: amounts 5 and 3 give {5, 8}. BreakCar
  // counts one each time, so two calls give {1, 2}. The order of the two fields matters, since
  // both are plain numbers.
  EXPECT_EQ(values["EatPeople"], (Orvane::ExtensionValue{5, 8}));
  EXPECT_EQ(values["BreakCar"], (Orvane::ExtensionValue{1, 2}));
  EXPECT_TRUE(AchievementManager::Instance().data.UnlockedAchievementKeys.empty()) << "nothing is checked yet";
}

TEST_F(ProgressTest, TheChallengeIsTheFirstLockedOfTheFourAndPaysNothing) {
  LoadMain();
  // With the stadium and the water tower unlocked beforehand, the next locked candidate is the
  // skyscraper, which is what the challenge must pick.
  InSet("BreakStadium", 1)->Unlock();
  InSet("BreakWaterTower", 1)->Unlock();
  const auto challenge = progress().GetChallengingAchivements();
  ASSERT_EQ(challenge.size(), 1u);
  EXPECT_EQ(challenge[0]->ParamName(), "BreakSkyscraper");
  // The challenge still takes a place among the results, hence a size of 1, but it is a goal yet
  // to be reached and so adds nothing to the earned gold.
  progress().ShowGameResult(nullptr);
  EXPECT_EQ(progress().unlocked.size(), 1u);
  EXPECT_EQ(progress().EarnedGold(), 0);
}

TEST_F(ProgressTest, EqualGoalsShowAsOneRowOnTheEndPanelButBothPayAtOnce) {
  LoadMain();
  StartMatch();
  // The two goals differ in parameter and pay but share the operator and the value 7, which is
  // enough for the panel to treat them as one row. Their pay differs, so a lost payment would show
  // as 30 or 40 instead of 70.
  auto a = std::make_shared<Achievement>(Orvane::AchievementType::TotalExtensionParam, "EatMeat", Op::GreaterThanOrEqualTo, 7, 30);
  auto b = std::make_shared<Achievement>(Orvane::AchievementType::TotalExtensionParam, "BeatDino", Op::GreaterThanOrEqualTo, 7, 40);
  AchievementManager::Instance().UnlockAchievement({a, b});
  // The balance is read after the unlocks and before the match ends, so the differences below hold
  // just what the ending pays.
  const int64_t before = game().Coin->Current();
  game().GameClear();
  // Two equal rows become one; the first play and the challenge goal follow,
  // on the end panel itself.
  EXPECT_EQ(progress().viewer->content->childCount(), 3);
  // The goal with an empty parameter and value 1 is the first play. Its pay is read from the goal
  // itself, so the sums stay right when that amount changes in the data.
  const int firstPlay = InSet("", 1)->earnGold;
  EXPECT_EQ(game().achievementCoins, 70 + firstPlay);
  EXPECT_EQ(game().Coin->Current() - before, game().earnedCoin + 70 + firstPlay);
  Step(10);
  EXPECT_GT(game().achievementCanvas->alpha, 0.0f) << "the goals show with the coins";
  // Measured again ten frames later: the goals are paid when the match ends, not as their rows
  // appear, so the sum must not have grown meanwhile.
  const int64_t paid = game().Coin->Current() - before;
  EXPECT_EQ(paid, game().earnedCoin + 70 + firstPlay);
  game().GoToNextLevel();
  EXPECT_TRUE(game().IsSceneLoading()) << "one NEXT: no list to close on the way home";
  EXPECT_EQ(game().Coin->Current() - before, paid) << "paid once";
}

TEST_F(ProgressTest, RowsSlideInOneAfterAnotherAndTheLayoutReturns) {
  LoadMain();
  AchievementViewer& viewer = *progress().viewer;
  auto& set = AchievementManager::Instance().achievements;
  viewer.OpenWith({set[0], set[1], set[2]}, nullptr);
  Step();  // the animation starts on the next frame
  // The rows move by their own anchored positions, so the layout group has to be off while they
  // slide, or it would compete for the same positions.
  auto* layout = viewer.content->gameObject().GetComponent<engine::VerticalLayoutGroup>();
  auto x = [&](int i) { return static_cast<engine::RectTransform*>(viewer.content->GetChild(i))->anchoredPosition().x; };
  // A waiting row sits 1.2 times 860 units to the right of its resting place, which is 1032.
  const float rest = 0.0f, away = 1.2f * 860.0f;
  EXPECT_FALSE(layout->enabled());
  EXPECT_NEAR(x(0), rest + away, 1.0f);
  Step(12);  // 0.4 s: the first row slides, the third still waits
  EXPECT_LT(x(0), rest + away - 1.0f);
  EXPECT_NEAR(x(2), rest + away, 1.0f);
  Step(24);  // 1.2 s: every row has arrived and the layout is back
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x(i), rest, 1.0f);
  EXPECT_TRUE(layout->enabled());
  // OpenWith was given a null completion, so closing has nothing to call and the canvas must be
  // hidden within the same frame.
  viewer.Close();
  EXPECT_EQ(game().achievementCanvas->alpha, 0.0f) << "no completion: hides at once";
}

TEST_F(ProgressTest, TheEggPriceRisesWithEveryHatchedSkinAndEndsWithTheLastOne) {
  LoadMain();
  Step();
  auto& rewards = progress().RewardAchievements;
  ASSERT_GE(rewards.size(), 7u);
  AchievementManager::Instance().ManualUnlock(rewards[0]);
  AchievementManager::Instance().ManualUnlock(rewards[1]);
  // The selector works out its price and buttons in Init, so it is run again after skins are
  // unlocked from outside it.
  selector().Init();
  // Two hatched skins put the price at 700, while the first egg costs 500 in the purchase test
  // below.
  EXPECT_EQ(selector().needUnlockCoin, 700);
  EXPECT_EQ(selector().unlockNeedGoldText->text(), "700");
  EXPECT_FALSE(selector().unlockGoldButton->interactable()) << "no coins yet";
  progress().ForceUnlockAllSkins();
  selector().Init();
  EXPECT_FALSE(selector().unlockGoldButton->gameObject().activeSelf());
  EXPECT_FALSE(selector().unlockRewardButton->gameObject().activeSelf());
}

TEST_F(ProgressTest, BuyingAnEggSpendsFirstThenBreaksItAndUseWearsTheSkin) {
  LoadMain();
  Step();
  // An egg costs 500 while nothing has been hatched, so 520 coins cover it and leave 20.
  game().Coin->EarnVirtualCoin(520);
  selector().Show();
  Step(10);
  const int remain = progress().GetRemainSkinCount();
  selector().OnClickUnlockWithGold();
  EXPECT_EQ(game().Coin->Current(), 20);
  EXPECT_EQ(progress().GetRemainSkinCount(), remain - 1);
  auto* dialog = engine::GameObject::Find("UnlockSkinDialog")->GetComponent<UnlockSkinDialog>();
  ASSERT_TRUE(dialog && dialog->skin());
  const auto skin = dialog->skin();
  // The skin is unlocked by the purchase itself. The egg animation only reveals it, so leaving the
  // dialog early cannot lose a skin that was paid for.
  EXPECT_TRUE(skin->IsAvailable()) << "available at once, before the egg breaks";
  dialog->OpenEgg();
  Step(70);  // ten shakes, the burst and the reveal
  ASSERT_TRUE(dialog->useButton->gameObject().activeSelf());
  dialog->Use();
  EXPECT_TRUE(skin->IsSelected);
  // The stored name joins the choices of several groups, as in "Body/Lava+Head/Bare", so the skin
  // is searched for inside it rather than compared with the whole.
  EXPECT_NE(game().Stat.UsingSkinName.find(skin->FullName), std::string::npos) << game().Stat.UsingSkinName;
  const DinosaurLook& look = LookOf(skin->Name);
  // The hatched skin may be of either kind, and each is worn differently: a body skin swaps the
  // material, while another one activates the ornament piece of the same name. Both branches are
  // needed for the test to hold whichever skin comes out.
  if (look.IsBody()) {
    EXPECT_EQ(player().skin->sharedMaterial(), look.material);
  } else {
    bool shown = false;
    for (auto& piece : player().ornaments) shown |= piece->activeSelf() && piece->name() == skin->Name;
    EXPECT_TRUE(shown);
  }
}

TEST_F(ProgressTest, AWatchedVideoHatchesAnEggForFreeAndAFailedOneNothing) {
  LoadMain();
  Step();
  bool answer = false;
  // The first function says whether a video is ready and the second plays it and reports the
  // outcome. The second captures the local flag by reference, so changing the flag below changes
  // the outcome of the next video.
  RewardedVideo::SetSource({[] { return true; }, [&answer](std::function<void(bool)> done) { done(answer); }});
  selector().Init();
  EXPECT_TRUE(selector().unlockRewardButton->interactable());
  const int remain = progress().GetRemainSkinCount();
  selector().OnClickUnlockWithReward();
  // The video reported false, so the number of skins left to hatch must be unchanged.
  EXPECT_EQ(progress().GetRemainSkinCount(), remain);
  answer = true;
  selector().OnClickUnlockWithReward();
  EXPECT_EQ(progress().GetRemainSkinCount(), remain - 1);
  EXPECT_EQ(game().Coin->Current(), 0);
  EXPECT_NE(engine::GameObject::Find("UnlockSkinDialog"), nullptr);
  // The source holds a reference to a local variable of this test, so it is replaced before that
  // variable goes out of scope.
  RewardedVideo::SetSource({});
}

TEST_F(ProgressTest, ThePlayerWearsTheStoredChoiceAndNoBotWearsThePlayersBody) {
  {
    // An earlier session hatched and chose the lava body.
    AchievementManager& achievements = AchievementManager::Instance();
    auto lava = SkinManager::Instance().GetSkinGroup("Body")->Skins[2];
    achievements.ManualUnlock(lava->Achievement);
    ASSERT_TRUE(SkinManager::Instance().SelectSkin(lava));
  }
  // Dropping the singletons makes the next load build them afresh, so the choice can come only
  // from what was stored, as at a real start.
  SkinManager::ResetInstanceForTests();
  AchievementManager::ResetForTests();
  Orvane::AchievementAssets::ResetForTests();
  LoadMain();
  Step();
  EXPECT_EQ(game().Stat.UsingSkinName, "Body/Lava+Head/Bare");
  const auto lava = LookOf("Lava").material;
  EXPECT_EQ(player().skin->sharedMaterial(), lava);
  // The fourteen bots are compared by material, the same property a body skin changes on the
  // player.
  for (int i = 0; i < 14; ++i) EXPECT_NE(bot(i).skin->sharedMaterial(), lava) << i;
}

}  // namespace
