#include "StorageFixture.h"
#include "framework/storage/EncryptedPrefs.h"
#include "framework/storage/Enc.h"
#include "framework/storage/ValueHolder.h"

namespace {
using Prefs = Orvane::IOUtility::EncryptedPrefs;
using EncryptedPrefsTest = StorageTest;

TEST_F(EncryptedPrefsTest, NamesAndValuesAreEnciphered) {
  Prefs::SaveEncryptedBool("Vibration", true);
  EXPECT_TRUE(Prefs::LoadEncryptedBool("Vibration", false));
  // An assertion that ends the test, because the next line dereferences the first saved entry.
  ASSERT_EQ(prefs.saved.size(), 1u);
  const auto& entry = prefs.saved.begin()->second;
  EXPECT_EQ(entry.name.find("Vibration"), std::string::npos);
  EXPECT_NE(entry.text, "1");
  EXPECT_EQ(Prefs::Cipher().DecryptString(entry.name), "Vibration");
  EXPECT_EQ(Prefs::Cipher().DecryptString(entry.text), "1");
}

TEST_F(EncryptedPrefsTest, SetDoesNotCommitSaveDoes) {
  Prefs::SetEncryptedInt("n", 1);
  EXPECT_EQ(prefs.saveCount, 0);
  Prefs::SaveEncryptedInt("n", 2);
  EXPECT_EQ(prefs.saveCount, 1);
  // The second write replaced the first, which works only if the same name enciphers to the same
  // text each time.
  EXPECT_EQ(prefs.entries.size(), 1u);
  EXPECT_EQ(Prefs::LoadEncryptedInt("n", 0), 2);
  EXPECT_TRUE(Prefs::HasEncryptedKey("n"));
  Prefs::DeleteEncryptedKey("n");
  EXPECT_FALSE(Prefs::HasEncryptedKey("n"));
}

TEST_F(EncryptedPrefsTest, ReadsOfMissingOrUnparsableEntriesGiveDefaults) {
  EXPECT_FALSE(Prefs::LoadEncryptedObject<Orvane::ValueHolder<int>>("never").has_value());
  Prefs::SetEncryptedString("abc", "abc");
  EXPECT_EQ(Prefs::LoadEncryptedInt("abc", 9), 9);
  EXPECT_FLOAT_EQ(Prefs::LoadEncryptedFloat("abc", 1.5f), 1.5f);
  // Unlike the number loads, a bool that is present but unreadable gives false, not the caller's
  // default of true.
  EXPECT_FALSE(Prefs::LoadEncryptedBool("abc", true));
  Prefs::SetEncryptedFloat("f", 0.25f);
  EXPECT_FLOAT_EQ(Prefs::LoadEncryptedFloat("f", 0), 0.25f);
}

TEST_F(EncryptedPrefsTest, AnEmptyTextIsStoredNotMistakenForAbsence) {
  Prefs::SetEncryptedString("e", "");
  EXPECT_EQ(Prefs::LoadEncryptedString("e", "default"), "");
}

TEST_F(EncryptedPrefsTest, LoadAndSaveStoresOnlyNonEmptyText) {
  EXPECT_EQ(Prefs::LoadAndSaveEncryptedString("s", ""), "");
  // An empty default is returned but leaves no entry behind, whereas the int default 4 below is
  // stored.
  EXPECT_TRUE(prefs.entries.empty());
  EXPECT_EQ(Prefs::LoadAndSaveEncryptedString("s", "d"), "d");
  EXPECT_EQ(Prefs::LoadEncryptedString("s", ""), "d");
  EXPECT_EQ(Prefs::LoadAndSaveEncryptedInt("i", 4), 4);
  EXPECT_TRUE(Prefs::HasEncryptedKey("i"));
}

TEST_F(EncryptedPrefsTest, DeleteAllRemovesPlainEntriesToo) {
  prefs.SetInt("Kills", 3);
  Prefs::SetEncryptedInt("n", 1);
  Prefs::DeleteAll();
  EXPECT_TRUE(prefs.entries.empty());
}

}  // namespace
