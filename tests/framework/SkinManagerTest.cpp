/*
 * Follows skins from a fresh install through unlocking, wearing and a restart. Launch drops the
 * skin and achievement singletons while the preferences stay with the fixture, so a second call in
 * a test acts as a restart on the same stored data. Body and Hatch reach a skin by its place in
 * the Body group and unlock it through its achievement.
 */
#include "StorageFixture.h"
#include "framework/storage/EncryptedPrefs.h"

namespace {
using Orvane::Achievement;
using Orvane::Skin;
using Orvane::SkinManager;
using Prefs = Orvane::IOUtility::EncryptedPrefs;

class SkinManagerTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    // The skin_change event is counted from captured log lines, so Info lines have to be let
    // through.
    engine::Log::SetLevel(engine::LogLevel::Info);
  }
  // A fresh launch of the shipped catalogue: two parts, default first.
  SkinManager& Launch() {
    Orvane::SkinManager::ResetInstanceForTests();
    Orvane::AchievementManager::ResetForTests();
    Orvane::AchievementAssets::ResetForTests();
    return SkinManager::Instance();
  }
  std::shared_ptr<Skin> Body(int i) { return SkinManager::Instance().GetSkinGroup("Body")->Skins.at(static_cast<size_t>(i)); }
  void Hatch(int i) { Orvane::AchievementManager::Instance().ManualUnlock(Body(i)->Achievement); }
};

TEST_F(SkinManagerTest, AFreshInstallWearsEachPartsDefaultAndNothingIsNew) {
  SkinManager& skins = Launch();
  ASSERT_GE(skins.skinGroups.size(), 2u);
  size_t total = 0;
  for (const auto& group : skins.skinGroups) {
    total += group->Skins.size();
    EXPECT_TRUE(group->Skins.front()->IsDefault());
    EXPECT_EQ(skins.GetSelectedSkin(group->Part), group->Skins.front());
    EXPECT_TRUE(group->Skins.front()->IsUsed);
    EXPECT_FALSE(group->ContainsNew());
  }
  EXPECT_GE(total, 8u);
  EXPECT_EQ(skins.CurrentSelectingSkin()->FullName, "Body/Green");
  // Only the default is available at first, one of the eight skins in the group.
  EXPECT_EQ(skins.GetSkinGroup("Body")->GetAvailableRatioText(), "1/8");
  EXPECT_EQ(Skin::GetPart("Head/Horns"), "Head");
  EXPECT_EQ(skins.GetSelectedSkin("Tail"), nullptr);
}

TEST_F(SkinManagerTest, SelectingRulesAndTheStoredChoice) {
  SkinManager& skins = Launch();
  std::vector<std::string> changes;
  skins.onChangeSkin.Add([&](const std::shared_ptr<Skin>& s) { changes.push_back(s->FullName); });
  EXPECT_FALSE(skins.SelectSkin(Body(2)));  // locked
  EXPECT_FALSE(skins.SelectSkin(nullptr));
  // Neither of the refused calls may store a choice.
  EXPECT_FALSE(Prefs::HasEncryptedKey(SkinManager::SkinDataKey));
  Hatch(2);
  EXPECT_TRUE(Body(2)->IsNew());
  EXPECT_TRUE(skins.ContainsNew());
  LogCapture events(engine::LogLevel::Info);
  EXPECT_TRUE(skins.SelectSkin(Body(2)));
  EXPECT_TRUE(skins.SelectSkin(Body(2)));  // already worn: stored, but no second event
  EXPECT_EQ(changes, std::vector<std::string>{"Body/Lava"});
  int sent = 0;
  for (const auto& line : events.lines) sent += line.find("skin_change, skin_id=Body/Lava") != std::string::npos;
  EXPECT_EQ(sent, 1);
  EXPECT_FALSE(Body(0)->IsSelected);
  // Used still lists Body/Green, which is no longer worn. With Body/Lava listed too, nothing
  // counts as new after the relaunch below.
  EXPECT_EQ(Prefs::LoadEncryptedString(SkinManager::SkinDataKey, ""),
            R"({"Selected":["Body/Lava","Head/Bare"],"Used":["Body/Green","Body/Lava","Head/Bare"]})");

  SkinManager& again = Launch();
  EXPECT_EQ(again.GetSelectedSkin("Body")->FullName, "Body/Lava");
  EXPECT_FALSE(again.ContainsNew());
}

TEST_F(SkinManagerTest, AStoredNameThatMatchesNoSkinLeavesTheGroupWithoutASelection) {
  // Stored before the launch so that the manager loads it. Body/Gone names an existing part
  // without such a skin, and Fins/Blue matches no skin at all.
  Prefs::SaveEncryptedString(SkinManager::SkinDataKey, R"({"Selected":["Body/Gone","Fins/Blue"],"Used":[]})");
  SkinManager& skins = Launch();
  for (const auto& skin : skins.GetSkinGroup("Body")->Skins) EXPECT_FALSE(skin->IsSelected);
  // The part still wears something: its default.
  EXPECT_EQ(skins.GetSelectedSkin("Body")->FullName, "Body/Green");
  // On a fresh install this is Body/Green; with no Body skin flagged, the answer comes from the
  // Head group.
  EXPECT_EQ(skins.CurrentSelectingSkin()->FullName, "Head/Bare");
}

}  // namespace
