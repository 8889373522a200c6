/*
 * Checks the key-value store and the storage beneath it, mostly through the files they leave on
 * disk. A store writes through an ObjectStorage, and its key becomes a file in a folder named
 * after that storage. Tests that compare file text turn encryption off first; others compare whole
 * files or count the writes in a fake file system. The later cases cover the auto-overwrite store,
 * where a checker decides whether a new value replaces the old one, and the storage's own logging
 * and type-named keys.
 */
#include "StorageFixture.h"
#include "framework/storage/AutoOverwriteValueStore.h"
#include "framework/storage/OverwriteCheckers.h"
#include "framework/storage/StorageLogLevel.h"
#include "framework/storage/ValueHolder.h"
#include "fakes/FakeFileSystem.h"

namespace {
using Orvane::KeyValueStore;
using Orvane::ObjectStorage;

using KeyValueStoreTest = StorageTest;

TEST_F(KeyValueStoreTest, FreshStoreIsEmptyAndWritesNothingUntilASet) {
  KeyValueStore& store = KeyValueStore::Get();
  EXPECT_EQ(store.Key(), "DefaultKVS");
  EXPECT_TRUE(store.Keys().empty());
  // Asking the shared store for its keys must not create the file; it appears only with the Set
  // calls below.
  EXPECT_EQ(ReadFile(StorageFile("DefaultKVS")), "<missing>");
  store.Set("LastPlayStageID", 3);
  store.Set("MaxClearStageID", 2);
  EXPECT_NE(ReadFile(StorageFile("DefaultKVS")), "<missing>");
  EXPECT_EQ(&KeyValueStore::Get(), &store);
}

TEST_F(KeyValueStoreTest, FileIsCompactJsonOfKeysThenValuesAndReadsBack) {
  ObjectStorage plain("Plain");
  // With encryption on, the file could not be compared with the JSON text below.
  plain.SetEncryptData(false);
  KeyValueStore store("S", &plain);
  store.Set("LastPlayStageID", 3);
  store.Set("MaxClearStageID", "2");
  store.Set("Flag", true);
  store.Set("Half", 0.5f);
  // Values are kept as texts in an array parallel to the keys, in the order they were set. The int
  // 3 and the string "2" look alike there, so the getter's type decides how a text is read.
  EXPECT_EQ(ReadFile(dir / "Plain/S"),
            R"({"keys":["LastPlayStageID","MaxClearStageID","Flag","Half"],"values":["3","2","True","0.5"]})");
  KeyValueStore again("S", &plain);
  // This second store saw none of the Set calls, so what it returns after Load can only come from
  // the file.
  again.Load();
  EXPECT_EQ(again.GetInt("LastPlayStageID"), 3);
  EXPECT_TRUE(again.GetBool("Flag"));
  EXPECT_FLOAT_EQ(again.GetFloat("Half"), 0.5f);
  EXPECT_EQ(again.Get<std::string>("MaxClearStageID"), "2");
}

TEST_F(KeyValueStoreTest, TypedGettersAreTolerantAndGetIsStrict) {
  KeyValueStore& store = KeyValueStore::Get();
  store.Set("five", 5);
  store.Set("word", "abc");
  EXPECT_EQ(store.GetInt("five"), 5);
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  // A text that does not parse gives the caller's default, as a missing key does. The strict Get
  // below throws for the same text, but still gives 0 for a missing key.
  EXPECT_EQ(store.GetInt("word", 7), 7);
  EXPECT_EQ(store.Get<int>("missing"), 0);
  EXPECT_THROW(store.Get<int>("word"), std::invalid_argument);
  EXPECT_EQ(store.GetString("missing", "d"), "d");
}

TEST_F(KeyValueStoreTest, MultiKeyScopeWritesOnceAndKeepsAutoSaveAsItWas) {
  // Declared before the storage and the store, so it outlives both while it counts their writes.
  platform::FakeFileSystem files;
  ObjectStorage storage("S");
  KeyValueStore store("k", &storage);
  store.SetMultiKeysScope([&] {
    store.Set("a", 1);
    store.Set("b", 2);
    store.Set("c", 3);
  });
  EXPECT_EQ(files.writeCount, 1);
  EXPECT_TRUE(store.AutoSave());
  // With auto-save already off, the scope still writes once at its end, and auto-save must come
  // back off, not on.
  store.SetAutoSave(false);
  store.SetMultiKeysScope([&] {
    store.Set("a", 4);
    store.Remove("b");
  });
  EXPECT_EQ(files.writeCount, 2);
  EXPECT_FALSE(store.AutoSave());
  // A scope that changes nothing leaves the store clean, so there is nothing to write.
  store.SetMultiKeysScope([] {});
  EXPECT_EQ(files.writeCount, 2);
}

TEST_F(KeyValueStoreTest, LoadOverDirtyChangesWarnsAndRestoresTheFile) {
  ObjectStorage storage("S");
  KeyValueStore store("k", &storage);
  store.Set("a", 1);
  store.SetAutoSave(false);
  // This 2 stays in memory because auto-save is off; the file still holds 1, which is what Load
  // brings back.
  store.Set("a", 2);
  LogCapture warnings(engine::LogLevel::Warning);
  store.Load();
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"KVS:k is marked dirty"});
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_FALSE(store.IsDirty());
}

TEST_F(KeyValueStoreTest, RemoveAllDeletesTheFileAndStorageRemoveAllNeedsTheFolder) {
  ObjectStorage storage("S");
  KeyValueStore store("k", &storage);
  store.Set("a", 1);
  store.RemoveAll();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_FALSE(store.IsDirty());
  EXPECT_EQ(ReadFile(dir / "S/k"), "<missing>");
  // Nothing was ever saved here, so there is no folder. RemoveAll reports false and must not
  // create one on the way.
  ObjectStorage never("Never");
  EXPECT_FALSE(never.RemoveAll());
  EXPECT_FALSE(platform::FileSystem::Current().DirectoryExists(dir / "Never"));
}

TEST_F(KeyValueStoreTest, EqualContentsGiveEqualFiles) {
  ObjectStorage storage("S");
  KeyValueStore a("a", &storage), b("b", &storage);
  a.Set("x", 1);
  b.Set("x", 1);
  // Equal bytes mean that neither the store's key nor anything random goes into the file.
  EXPECT_EQ(ReadFile(dir / "S/a"), ReadFile(dir / "S/b"));
}

TEST_F(KeyValueStoreTest, RecordsAreNestedJsonTexts) {
  ObjectStorage plain("Plain");
  plain.SetEncryptData(false);
  KeyValueStore store("S", &plain);
  store.Set("h", Orvane::ValueHolder<int>(9));
  EXPECT_EQ(store.GetString("h"), R"({"value":9})");
  EXPECT_EQ(store.Get<Orvane::ValueHolder<int>>("h").value, 9);
}

TEST_F(KeyValueStoreTest, AutoOverwriteKeepsTheBetterValue) {
  auto& values = Orvane::AutoOverwriteValueStore::Default();
  EXPECT_TRUE(values.Set("best", 12));
  EXPECT_FALSE(values.Set("best", 10));
  EXPECT_EQ(values.Get<int>("best"), 12);
  EXPECT_TRUE(values.Set("best", 15));
  EXPECT_EQ(values.Get<int>("best"), 15);
  EXPECT_TRUE(values.Set<std::string>("name", "a"));
  EXPECT_FALSE(values.Set<std::string>("name", "a"));
  EXPECT_TRUE(values.Set<std::string>("name", "b"));
  // This checker turns the rule round for one key: after 5, the larger 6 is refused, whereas
  // "best" went up from 12 to 15.
  values.RegisterChecker("low", Orvane::OverwriteCheckers::IntLess());
  values.Set("low", 5);
  EXPECT_FALSE(values.Set("low", 6));
  // A checker of another type registered for the key counts as none.
  values.RegisterChecker("typed", Orvane::OverwriteCheckers::FloatGreater());
  // The value is an int and the checker takes floats. Set throws here and does not fall back to
  // the rule that "best" uses for ints.
  EXPECT_THROW(values.Set("typed", 1), std::invalid_argument);
  EXPECT_FALSE(Orvane::OverwriteCheckers::FloatNotSame()->NeedOverwrite(1.0f, 1.0f));
  EXPECT_TRUE(Orvane::OverwriteCheckers::DoubleNotSame()->NeedOverwrite(1.0, 1.0 + 1e-6));
}

TEST_F(KeyValueStoreTest, MissesAreLoggedOnlyWhenVerbose) {
  ObjectStorage storage("S");
  LogCapture info(engine::LogLevel::Info);
  EXPECT_FALSE(storage.Load<Orvane::ValueHolder<int>>("none").has_value());
  EXPECT_TRUE(info.lines.empty());
  // The level is static and would outlast this test, so it is set back right after the one load
  // that should log.
  Orvane::StorageLogLevel::LogLevel = Orvane::LogLevel::Vorbose;
  storage.Load<Orvane::ValueHolder<int>>("none");
  Orvane::StorageLogLevel::LogLevel = Orvane::LogLevel::Info;
  EXPECT_EQ(info.lines, std::vector<std::string>{"Key:none not found"});
}

TEST_F(KeyValueStoreTest, TypedStorageKeysAreFullTypeNames) {
  ObjectStorage storage("S");
  // Saved without a key, the value takes its type's name as file name, written with a dot between
  // namespace and type.
  storage.Save(Orvane::ValueHolder<int>(1));
  EXPECT_EQ(platform::FileSystem::Current().ListFiles(dir / "S"),
            std::vector<std::string>{"Orvane.ValueHolder<int>"});
}

}  // namespace
