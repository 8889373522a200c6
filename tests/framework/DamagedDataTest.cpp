/*
 * Plants damaged data in storage and checks how it is read back. The tests follow one pattern:
 * store good values, overwrite one of them with a damaged form, drop cached singletons where there
 * are any, open a log capture, and read. The Damages table supplies the corruptions shared by the
 * enciphered records, while records inside a store and the quieter cases bring their own. Storage
 * is emptied between rounds, because the counts of set-aside entries are exact.
 */
#include <algorithm>
#include <functional>

#include "StorageFixture.h"
#include "framework/storage/Enc.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/AsideName.h"
#include "platform/PosixFileSystem.h"
#include "platform/StoredSettings.h"

// Every kind of damage against every stored record type: the record reads as
// its default, one error names it (never its content), the bad data is kept
// aside, and the other stored data is untouched.
namespace {
using Orvane::Enc;
using Prefs = Orvane::IOUtility::EncryptedPrefs;

// One way to spoil a record: make receives the stored text and the cipher that wrote it, and
// returns the text to store instead.
struct Damage {
  const char* name;
  std::function<std::string(const std::string& good, const Enc& enc)> make;
};

// A xorshift generator with a fixed seed, so the bytes are the same on each run and a failure can
// be repeated. The seed must not be 0, because xorshift would then produce nothing but zeros.
std::string Noise(size_t size) {
  std::string noise(size, '\0');
  uint32_t x = 2463534242u;
  for (char& c : noise) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return noise;
}

// Built once and shared by reference. A test that needs further kinds of damage copies the list
// first.
const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages{
      {"truncated", [](const std::string& good, const Enc&) { return good.substr(0, good.size() / 2); }},
      {"one byte flipped",
       [](const std::string& good, const Enc&) {
         // Changes the character a third of the way in, for example index 10 of 30. An 'A' becomes
         // 'B' and anything else becomes 'A', so the result differs from the input whatever was
         // there. The text must not be empty.
         std::string bad = good;
         bad[bad.size() / 3] = bad[bad.size() / 3] == 'A' ? 'B' : 'A';
         return bad;
       }},
      {"wrong key",
       [](const std::string& good, const Enc& enc) {
         // Deciphers and enciphers again under another key, so the text is well formed and only
         // the key is wrong.
         return Enc("another password", "another salt").EncryptString(enc.DecryptString(good));
       }},
      {"not Base64", [](const std::string&, const Enc&) { return std::string("this is *not* Base64!"); }},
      {"empty", [](const std::string&, const Enc&) { return std::string(); }},
      {"10 MB of noise", [](const std::string&, const Enc&) { return Noise(10u << 20); }},
  };
  return damages;
}

class DamagedDataTest : public StorageTest {
 protected:
  // Entry names are enciphered as well as values. Finding an entry this way relies on the cipher
  // giving the same output for the same key text.
  std::string PrefName(const std::string& key) const { return Prefs::Cipher().EncryptString(key); }
  // The clear keys of the preference entries that were renamed aside.
  int AsidePrefCount() const {
    // The aside mark is visible only in the deciphered name. A name that cannot be deciphered
    // throws and is skipped, so one odd entry does not stop the count.
    int count = 0;
    for (const auto& e : prefs.Entries()) {
      try {
        count += platform::AsideName::IsAside(Prefs::Cipher().DecryptString(e.name));
      } catch (const std::exception&) {
      }
    }
    return count;
  }
  // Also demands that there is exactly one line: none, or two that both contain the word, give
  // false.
  static bool Mentions(const std::vector<std::string>& lines, const std::string& word) {
    return lines.size() == 1 && lines[0].find(word) != std::string::npos;
  }
  // True when a logged line quotes any run of eight characters of what was
  // stored (a short record: the whole of it). The log is sent with crash
  // reports; a player's stored data never goes into it.
  static bool QuotesContent(const std::vector<std::string>& lines, const std::string& stored) {
    // With 20 stored characters the run is 8 and the starts 0 to 12 are tried. An empty text
    // returns early, since an empty run would be found in any line. Only the first 4096 starts are
    // tried, which keeps the 10 MB case affordable.
    const size_t run = std::min<size_t>(8, stored.size());
    if (run == 0) return false;
    for (const std::string& line : lines) {
      for (size_t i = 0; i + run <= stored.size() && i < 4096; ++i) {
        // This overload of find takes a pointer and a length, so no substring is copied for each
        // start.
        if (line.find(stored.data() + i, 0, run) != std::string::npos) return true;
      }
    }
    return false;
  }
};

TEST_F(DamagedDataTest, KeyValueStoreFile) {
  // Built from the same password and directory name as the store's own cipher, so the test can
  // read what the store wrote.
  const Enc enc(build_settings::kStoragePassword, Orvane::ObjectStorage::DefaultDirName);
  for (const auto& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    ResetSingletons();
    Orvane::KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", 4);
    // A second store that is left undamaged, to show that the trouble stays within one file.
    Orvane::KeyValueStore::Get("Other").Set("kept", 1);
    const std::string good = ReadFile(StorageFile("Normal.MetaData"));
    const std::string bad = damage.make(good, enc);
    WriteFile(StorageFile("Normal.MetaData"), bad);
    // Drops the values held in memory; without it the next read would return the good 4 and not
    // touch the damaged file.
    ResetSingletons();
    LogCapture errors(engine::LogLevel::Error);
    EXPECT_EQ(Orvane::StageScoreManager::Default().MaxClearStageID(), 0);
    EXPECT_TRUE(Mentions(errors.lines, "Normal.MetaData"));
    EXPECT_FALSE(QuotesContent(errors.lines, bad));
    // The clear text is checked as well as the stored text, because a reader could log what it had
    // already deciphered.
    EXPECT_FALSE(QuotesContent(errors.lines, enc.DecryptString(good)));
    EXPECT_EQ(AsideFileCount(), 1);
    EXPECT_EQ(Orvane::KeyValueStore::Get("Other").GetInt("kept"), 1);
    // Removes the set-aside file too, so that the next kind of damage again finds exactly one.
    platform::FileSystem::Current().RemoveTree(dir / Orvane::ObjectStorage::DefaultDirName);
  }
}

TEST_F(DamagedDataTest, UserDataEntry) {
  for (const auto& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    ResetSingletons();
    // Starts each round without the entry set aside in the previous one, which would raise the
    // count to 2.
    prefs.entries.clear();
    Orvane::UserDataManager::Instance().IncrementGamePlayCount(3);
    // The neighbouring entry that has to survive. It is read back with false as the default, so
    // true can come only from storage.
    Prefs::SaveEncryptedBool("Vibration", true);
    const std::string good = prefs.GetString(PrefName("UserData"));
    const std::string bad = damage.make(good, Prefs::Cipher());
    prefs.SetString(PrefName("UserData"), bad);
    ResetSingletons();
    LogCapture errors(engine::LogLevel::Error);
    EXPECT_EQ(Orvane::UserDataManager::Instance().GetTotalGames(), 0);
    EXPECT_TRUE(Mentions(errors.lines, "UserData"));
    EXPECT_FALSE(QuotesContent(errors.lines, bad));
    EXPECT_FALSE(QuotesContent(errors.lines, Prefs::Cipher().DecryptString(good)));
    EXPECT_EQ(AsidePrefCount(), 1);
    EXPECT_TRUE(Prefs::LoadEncryptedBool("Vibration", false));
  }
}

TEST_F(DamagedDataTest, PlainEncipheredEntry) {
  for (const auto& damage : Damages()) {
    SCOPED_TRACE(damage.name);
    prefs.entries.clear();
    Prefs::SaveEncryptedString("consent", "granted");
    Prefs::SaveEncryptedInt("Other", 5);
    const std::string bad = damage.make(prefs.GetString(PrefName("consent")), Prefs::Cipher());
    // The singletons are not reset after this, unlike in the tests above: the load below goes to
    // the preferences and finds the planted text.
    prefs.SetString(PrefName("consent"), bad);
    LogCapture errors(engine::LogLevel::Error);
    EXPECT_EQ(Prefs::LoadEncryptedString("consent", "default"), "default");
    EXPECT_TRUE(Mentions(errors.lines, "consent"));
    EXPECT_FALSE(QuotesContent(errors.lines, bad));
    // Checked after the load, because it is the failed read that moves the entry away from its own
    // name.
    EXPECT_FALSE(Prefs::HasEncryptedKey("consent"));
    EXPECT_EQ(AsidePrefCount(), 1);
    EXPECT_EQ(Prefs::LoadEncryptedInt("Other", 0), 5);
  }
}

// Inside a store the record is a JSON text; its damage is of the JSON kind.
TEST_F(DamagedDataTest, StageRecordInsideAStore) {
  // These are planted as plain JSON text through the store's own Set, so the file around them
  // stays sound and only the inner record is bad.
  const std::vector<std::pair<const char*, std::string>> texts{
      {"truncated", R"({"playCount":1,"clea)"},
      {"wrong shape", R"({"playCount":"many"})"},
      {"not JSON", "<xml/>"},
      {"empty", ""},
      {"10 MB of noise", Noise(10u << 20)}};
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    ResetSingletons();
    auto& stages = Orvane::StageScoreManager::Default();
    stages.SetCoorperateWithUserDataManager(false);
    // Stage 2 shares a store with stage 1 and acts as the undamaged neighbour.
    stages.StartStage(2);
    stages.GetStore(1).Set("1", text);
    LogCapture errors(engine::LogLevel::Error);
    EXPECT_FALSE(stages.GetRecord(1).has_value());
    EXPECT_TRUE(Mentions(errors.lines, "1"));
    EXPECT_FALSE(QuotesContent(errors.lines, text));
    EXPECT_EQ(stages.GetStore(1).Keys().size(), 2u);  // stage 2 and the kept-aside entry
    EXPECT_EQ(stages.GetRecord(2)->playCount, 1);
    // Starting the stage afterwards shows that the slot is usable again: its count begins at 1,
    // with nothing taken from the damaged record.
    stages.StartStage(1);
    EXPECT_EQ(stages.GetRecord(1)->playCount, 1);
    platform::FileSystem::Current().RemoveTree(dir / Orvane::ObjectStorage::DefaultDirName);
  }
}

// The collection's records: a damaged one reads as a fresh collection.
TEST_F(DamagedDataTest, AchievementAndSkinEntries) {
  struct Record {
    const char* key;
    const char* badShape;
  };
  // Valid JSON with a value of the wrong type, a number or an object, to test the shape check
  // separately from parsing.
  const Record records[] = {{"AchievementDataKey", R"({"UnlockedAchievementKeys":5})"},
                            {"SkinDataKey", R"({"Selected":{"no":"list"}})"}};
  for (const Record& record : records) {
    std::vector<Damage> damages = Damages();
    const std::string shape = record.badShape;
    // Enciphered with the right key, so deciphering succeeds and the failure comes only from the
    // shape. The string is captured by value, so the lambda owns its text.
    damages.push_back({"wrong shape", [shape](const std::string&, const Enc& enc) { return enc.EncryptString(shape); }});
    for (const auto& damage : damages) {
      SCOPED_TRACE(std::string(record.key) + ": " + damage.name);
      ResetSingletons();
      prefs.entries.clear();
      Orvane::UserDataManager::Instance().IncrementGamePlayCount(1);  // unlocks the first-play goal
      auto& skins = Orvane::SkinManager::Instance();
      auto body = skins.GetSkinGroup("Body");
      ASSERT_TRUE(body);
      // The unlock has to come before SelectSkin, because a skin that is not available cannot be
      // selected.
      Orvane::AchievementManager::Instance().ManualUnlock(body->Skins[1]->Achievement);
      ASSERT_TRUE(skins.SelectSkin(body->Skins[1]));
      // Confirms that there is something to lose; otherwise the checks after the damage could pass
      // without proving anything.
      ASSERT_FALSE(Orvane::AchievementManager::Instance().data.UnlockedAchievementKeys.empty());
      const std::string good = prefs.GetString(PrefName(record.key));
      prefs.SetString(PrefName(record.key), damage.make(good, Prefs::Cipher()));
      ResetSingletons();
      LogCapture errors(engine::LogLevel::Error);
      auto& again = Orvane::SkinManager::Instance();
      // Without its achievement record the egg is unhatched again, and a
      // skin that is not available is not worn.
      const bool achievementsLost = std::string(record.key) == "AchievementDataKey";
      // The two records fail differently. Losing the achievements makes the skin unavailable,
      // while losing the skin record leaves it available but forgets the selection. Both end with
      // Body/Green being worn.
      EXPECT_EQ(again.GetSkinGroup("Body")->Skins[1]->IsAvailable(), !achievementsLost);
      EXPECT_EQ(again.GetSelectedSkin("Body")->FullName, "Body/Green");
      EXPECT_TRUE(Mentions(errors.lines, record.key));
      EXPECT_EQ(AsidePrefCount(), 1);
    }
  }
}

}  // namespace

namespace {

// A write killed between its temporary file and the rename leaves the
// temporary behind; the next start clears it and keeps the real file.
TEST_F(StorageTest, StartUpRemovesTheLeftoversOfInterruptedWrites) {
  Orvane::KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", 4);
  const std::string file = StorageFile("Normal.MetaData");
  // Writes only the temporary file and does not rename it, which is the state an interrupted write
  // leaves behind.
  ASSERT_TRUE(platform::PosixFileSystem::WriteTemp(file + platform::FileSystem::TempSuffix, "half a record"));
  ResetSingletons();
  EXPECT_EQ(Orvane::StageScoreManager::Default().MaxClearStageID(), 4);
  // Compares the complete listing, so the temporary file must be gone and nothing may have been
  // set aside.
  EXPECT_EQ(platform::FileSystem::Current().ListFiles(dir / Orvane::ObjectStorage::DefaultDirName),
            (std::vector<std::string>{"Normal.MetaData"}));
}

}  // namespace

namespace {

// Damage that used to be read quietly as a default: each case says so in one
// line naming the entry, and what can be kept aside is.
TEST_F(DamagedDataTest, QuietDamageIsReportedInOneLine) {
  // plant and read are separate functions because the singletons are reset between them, which
  // forces the read to go back to storage.
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::function<void()> read;
    std::string mention;
  };
  // A function and not a stored reference: the reset between plant and read replaces the manager,
  // and a reference taken earlier would no longer be valid.
  const auto stages = []() -> Orvane::StageScoreManager& { return Orvane::StageScoreManager::Default(); };
  // The upgrade level differs from the others: it is planted under its plain key, as text where a
  // number is expected, and reads as the default of 1 passed by the caller.
  const std::vector<Case> cases = {
      {"a stage record that is an array", [&] { stages().GetStore(1).Set("1", std::string("[1,2]")); },
       [&] { EXPECT_FALSE(stages().GetRecord(1).has_value()); }, "1"},
      {"a play count that is a boolean", [&] { stages().GetStore(1).Set("1", std::string(R"({"playCount":true})")); },
       [&] { EXPECT_FALSE(stages().GetRecord(1).has_value()); }, "1"},
      {"a stage-file value that is no number",
       [&] { Orvane::KeyValueStore::Get("Normal.MetaData").Set("MaxClearStageID", std::string("four")); },
       [&] { EXPECT_EQ(stages().MaxClearStageID(), 0); }, "MaxClearStageID"},
      {"more extension keys than values",
       [&] {
         // Two keys against one value. The whole record is refused, so the total reads as 0
         // although the 3 stored beside the lists is well formed.
         prefs.SetString(PrefName("UserData"),
                         Prefs::Cipher().EncryptString(R"({"TotalGames":3,"ExtensionValueKeys":["a","b"],)"
                                                       R"("ExtensionValues":[{"Best":1,"Total":1}]})"));
       },
       [&] { EXPECT_EQ(Orvane::UserDataManager::Instance().GetTotalGames(), 0); }, "UserData"},
      {"an upgrade level stored as text", [&] { prefs.SetString(platform::StoredSettings::PowerLevelKey, "5"); },
       [&] { EXPECT_EQ(platform::StoredSettings::Level(platform::StoredSettings::PowerLevelKey, 1), 1); },
       platform::StoredSettings::PowerLevelKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSingletons();
    prefs.entries.clear();
    c.plant();
    ResetSingletons();
    // Opened after the reset, so that lines logged while planting are not counted.
    LogCapture warnings(engine::LogLevel::Warning);
    c.read();
    // Mentions checks the count too, but gives only false; this line shows the actual number when
    // it fails.
    EXPECT_EQ(warnings.lines.size(), 1u);
    EXPECT_TRUE(Mentions(warnings.lines, c.mention));
    platform::FileSystem::Current().RemoveTree(dir / Orvane::ObjectStorage::DefaultDirName);
  }
}

}  // namespace
