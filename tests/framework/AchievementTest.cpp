/*
 * Checks how goals are met, announced, stored and recognised again by their keys. Launch puts
 * three goals into a fresh manager; calls on the user data store then raise counters, which makes
 * the manager check its goals. Unlocked goals are saved as a list of keys in the encrypted prefs,
 * where StoredKeys reads them back. The manager and the user data are both singletons: Launch
 * resets the first but not the second, so counts carry on over a relaunch within a test.
 */
#include "StorageFixture.h"
#include "framework/storage/EncryptedPrefs.h"

namespace {
using Orvane::Achievement;
using Orvane::AchievementManager;
using Orvane::AchievementType;
using Calculator = Orvane::Calculator;
using Op = Calculator::CompareOperation;
using Prefs = Orvane::IOUtility::EncryptedPrefs;

TEST(AchievementKeyTest, KeysAndDescriptionsComeFromTheDefinition) {
  struct Case {
    Achievement a;
    const char* key;
    const char* description;
  };
  // A key joins type, parameter, comparison and value with underscores, and an empty parameter
  // leaves no gap, as in "TotalGames_GTE_10". A type outside the enum shows as its number with an
  // empty description instead of failing.
  Case cases[] = {
      {{AchievementType::BestExtensionParam, "EatPeople", Op::Greater, 30}, "BestExtensionParam_EatPeople_GT_30",
       "Complete 30 EatPeople in a game"},
      {{AchievementType::TotalGames, "", Op::GreaterThanOrEqualTo, 10}, "TotalGames_GTE_10", "Play 10 times"},
      {{AchievementType::TotalExtensionParam, "BreakStadium", Op::GreaterThanOrEqualTo, 1},
       "TotalExtensionParam_BreakStadium_GTE_1", "Complete 1 BreakStadium in total"},
      {{AchievementType::ContinuousLoginDays, "", Op::GreaterThanOrEqualTo, 3}, "ContinuousLoginDays_GTE_3",
       "Play 3 consecutive days"},
      {{static_cast<AchievementType>(77), "", Op::Equal, 1}, "77_EQ_1", ""},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.a.GetKey(), c.key);
    EXPECT_EQ(c.a.GetDescription(), c.description) << c.key;
  }
  // The key is cached until refreshed, so a changed threshold needs a refresh to show.
  Achievement a(AchievementType::TotalGames, "", Op::GreaterThanOrEqualTo, 10);
  a.GetKey();
  a.SetValue(20);
  EXPECT_EQ(a.GetKey(), "TotalGames_GTE_10");
  EXPECT_EQ(a.GetKey(true), "TotalGames_GTE_20");
}

TEST(AchievementKeyTest, ACounterGoalIsOnlyMetByItsOwnCounter) {
  const Achievement eat(AchievementType::TotalExtensionParam, "EatPeople", Op::GreaterThanOrEqualTo, 10);
  EXPECT_FALSE(eat.IsCompleted(1000, "EatMeat"));
  EXPECT_TRUE(eat.IsCompleted(10, "EatPeople"));
  EXPECT_FALSE(eat.IsCompleted(9, "EatPeople"));
  // Equal goals differ only in what they do not compare.
  const Achievement other(AchievementType::TotalExtensionParam, "BreakBuliding", Op::GreaterThanOrEqualTo, 10, 99);
  // The parameter name and the fifth argument both differ here, and neither takes part in Equals
  // or the hash. The key does contain the name, so it is the key that tells goals on different
  // counters apart.
  EXPECT_TRUE(eat.Equals(&other));
  EXPECT_EQ(eat.GetHashCode(), other.GetHashCode());
  EXPECT_FALSE(eat.Equals(nullptr));
}

class AchievementManagerTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // The unlock event is looked for in captured Info lines, so the level has to let them through.
    engine::Log::SetLevel(engine::LogLevel::Info);
  }
  // A set of three goals registered under asset names, then a fresh manager.
  AchievementManager& Launch(int eatThreshold = 10) {
    // Without the reset, Instance would hand back the manager of the previous launch with its old
    // state.
    AchievementManager::ResetForTests();
    // The fixture and the manager share these objects, so a test sees an unlock directly on its
    // own pointer.
    games = std::make_shared<Achievement>(AchievementType::TotalGames, "", Op::GreaterThanOrEqualTo, 1, 30);
    eat = std::make_shared<Achievement>(AchievementType::TotalExtensionParam, "EatPeople", Op::GreaterThanOrEqualTo,
                                        eatThreshold, 50);
    days = std::make_shared<Achievement>(AchievementType::TotalLoginDays, "", Op::GreaterThanOrEqualTo, 1);
    AchievementManager& m = AchievementManager::Instance();
    // Replaces the set the manager came with, and comes before LoadData so that loading meets
    // these three goals.
    m.achievements = {games, eat, days};
    m.LoadData();
    return m;
  }
  std::vector<std::string> StoredKeys() {
    // No stored record and a record without keys both give an empty list here, so tests that need
    // to tell them apart also ask HasEncryptedKey.
    auto stored = Prefs::LoadEncryptedObject<AchievementManager::AchievementData>(AchievementManager::AchievementDataKey);
    return stored ? stored->UnlockedAchievementKeys : std::vector<std::string>{};
  }
  std::shared_ptr<Achievement> games, eat, days;
};

TEST_F(AchievementManagerTest, CountersUnlockThroughTheUserDataStoreOnceAndAnnounce) {
  AchievementManager& m = Launch();
  std::vector<std::vector<std::string>> announced;
  m.OnAchievementUnlocked.Add([&](const AchievementManager::AchievementList& list) {
    announced.emplace_back();
    for (const auto& a : list) announced.back().push_back(a->GetKey());
  });
  LogCapture events(engine::LogLevel::Info);
  auto& user = Orvane::UserDataManager::Instance();
  user.RegisterParameter("EatPeople", 6);
  user.RegisterParameter("EatPeople", 6);  // total 12: met
  user.IncrementGamePlayCount();
  user.RegisterParameter("EatPeople", 6);  // already unlocked: not again
  EXPECT_TRUE(eat->IsUnlocked());
  EXPECT_TRUE(games->IsUnlocked());
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"TotalExtensionParam_EatPeople_GTE_10", "TotalGames_GTE_1"}));
  // Every check announces, also the ones that unlocked nothing.
  ASSERT_EQ(announced.size(), 4u);
  // The first call brings the counter to 6, below 10, so its list is empty; the second brings it
  // to 12 and unlocks the goal, and the third does the same for the first game played.
  EXPECT_TRUE(announced[0].empty());
  EXPECT_EQ(announced[1], std::vector<std::string>{"TotalExtensionParam_EatPeople_GTE_10"});
  EXPECT_EQ(announced[2], std::vector<std::string>{"TotalGames_GTE_1"});
  int reported = 0;
  for (const auto& line : events.lines) {
    reported += line.find("unlock_achievement, achievement_id=TotalExtensionParam_EatPeople_GTE_10") != std::string::npos;
  }
  EXPECT_EQ(reported, 1);
  // A value of 100 meets the threshold, but goals already unlocked are left out of the result.
  EXPECT_TRUE(m.FindCompletedAchievements(AchievementType::TotalExtensionParam, 100, "EatPeople").empty());
}

TEST_F(AchievementManagerTest, LoadingFollowsTheStoredKeysAndANewThresholdStartsLocked) {
  Launch();
  Orvane::UserDataManager::Instance().RegisterParameter("EatPeople", 12);
  ASSERT_TRUE(eat->IsUnlocked());
  // A later version asks for 20: the old unlock does not carry over, and its key stays stored.
  AchievementManager& m = Launch(20);
  EXPECT_FALSE(eat->IsUnlocked());
  // A null goal counts as unlocked.
  EXPECT_TRUE(m.IsUnlocked(nullptr));
  EXPECT_FALSE(m.IsUnlocked(eat.get()));
  // The one key left is the old one, ending in 10. The new goal's key ends in 20, so it finds no
  // match and stays locked.
  EXPECT_EQ(StoredKeys().size(), 1u);
  Orvane::UserDataManager::Instance().RegisterParameter("EatPeople", 8);  // total 20
  EXPECT_TRUE(eat->IsUnlocked());
}

TEST_F(AchievementManagerTest, InitStoresARecordAndTheLoginCheckUnlocksDays) {
  // The login comes first so that one login day is on record when the login goals are checked.
  Orvane::UserDataManager::Instance().Login();
  // Init (with the shipped set, on first access) checks and stores even when nothing unlocks.
  AchievementManager& m = Launch();
  EXPECT_TRUE(Prefs::HasEncryptedKey(AchievementManager::AchievementDataKey));
  EXPECT_TRUE(StoredKeys().empty());
  m.CheckLoginAchievements();
  EXPECT_TRUE(days->IsUnlocked());
  EXPECT_EQ(StoredKeys(), std::vector<std::string>{"TotalLoginDays_GTE_1"});
  m.ResetData();
  EXPECT_FALSE(days->IsUnlocked());
  // An empty list is accepted and still leaves a record behind, one that holds no keys.
  m.UnlockAchievement({});
  EXPECT_TRUE(Prefs::HasEncryptedKey(AchievementManager::AchievementDataKey));
  EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(AchievementManagerTest, HandUnlocksAndPurchases) {
  AchievementManager& m = Launch();
  auto egg = std::make_shared<Achievement>(AchievementType::TotalExtensionParam, "EggLava", Op::GreaterThanOrEqualTo, 1);
  m.ManualUnlock(egg);
  auto sameEgg = std::make_shared<Achievement>(AchievementType::TotalExtensionParam, "EggLava", Op::GreaterThanOrEqualTo, 1);
  // This object was never unlocked itself. It has the same definition as the first one and so the
  // same key, and the stored key is what unlocks it.
  m.ManualInit({sameEgg});
  EXPECT_TRUE(sameEgg->IsUnlocked());

  auto hat = std::make_shared<Orvane::PayCoinAchievement>();
  hat->SetItemName("Hat");
  hat->SetParamName("Coin");
  hat->SetValue(100);
  m.achievements.push_back(hat);
  auto& user = Orvane::UserDataManager::Instance();
  auto coin = user.GetVirtualCoin("Coin");
  coin->EarnVirtualCoin(99);
  // 99 coins are one short of the price of 100, so the purchase fails and takes nothing; an
  // unknown item name fails too. With the hundredth coin it goes through and takes exactly the
  // price.
  EXPECT_FALSE(m.TryPurchaseAchievement("Hat"));
  EXPECT_EQ(coin->Current(), 99);
  EXPECT_FALSE(m.TryPurchaseAchievement("Cap"));
  coin->EarnVirtualCoin(1);
  EXPECT_TRUE(m.TryPurchaseAchievement("Hat"));
  EXPECT_EQ(coin->Current(), 0);
  EXPECT_TRUE(hat->IsUnlocked());
  EXPECT_EQ(StoredKeys().back(), "ShopItem_Hat_Coin_100");
  // A check never unlocks a bought item.
  EXPECT_FALSE(hat->IsCompleted(1000, "Coin"));
}

TEST_F(AchievementManagerTest, TheShippedSetHoldsTheFourChallengeGoalsWithUniqueKeys) {
  AchievementManager::ResetForTests();
  // Read without Launch, so this is the set the manager builds for itself.
  auto& set = AchievementManager::Instance().achievements;
  std::set<std::string> keys;
  for (const auto& a : set) {
    ASSERT_TRUE(a);
    // insert reports false for a key already seen. Keys have to be unique because unlocks are
    // stored by key alone, and two goals sharing one could not be told apart after loading.
    EXPECT_TRUE(keys.insert(a->GetKey()).second) << a->GetKey();
  }
  for (const char* param : {"BreakStadium", "BreakWaterTower", "BreakSkyscraper", "BreakTower"}) {
    const bool found = std::any_of(set.begin(), set.end(), [&](const auto& a) {
      return a->ParamName() == param && a->Value() == 1 && std::dynamic_pointer_cast<Achievement>(a);
    });
    EXPECT_TRUE(found) << param;
  }
}

}  // namespace
