/*
 * Covers two singleton bases, one for components that live on a game object and one for settings
 * read from a JSON asset. Detector and SampleSettings are small subclasses that count their hooks,
 * so the tests can tell whether a hook ran once or, for a duplicate, not at all. The settings
 * tests write an asset into a temporary folder, ask for the instance and compare its fields with
 * the defaults in the class.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "framework/core/SettingsObject.h"
#include "framework/core/SingletonComponent.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Detector : public Orvane::SingletonComponent<Detector> {
 public:
  int validAwakes = 0;

 protected:
  void AwakeValidly() override { ++validAwakes; }
};

struct Tuning {
  // These initial values are what remains when the asset leaves a field out or cannot be read.
  int level = 1;
  std::string label = "none";
  void ReadSettings(Orvane::SettingsReader& r) {
    r.Field("level", level);
    r.Field("label", label);
  }
};

class SampleSettings : public Orvane::SettingsObject<SampleSettings> {
 public:
  bool showsDebugLog = false;
  float interval = 2.5f;
  std::vector<std::string> names;
  Tuning tuning;
  int initCalls = 0;

  void Init() override {
    // The flag turns a second call into a no-op, so initCalls stays at 1 when a test calls Init by
    // hand.
    if (IsInitialized()) return;
    SetIsInitialized(true);
    ++initCalls;
  }
  void ReadSettings(Orvane::SettingsReader& r) {
    r.Field("showsDebugLog", showsDebugLog);
    r.Field("interval", interval);
    r.Field("names", names);
    r.Object("tuning", tuning);
  }
};

class SingletonTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The asset path has to point at the temporary folder before a test asks for the instance, and
    // the reset drops one that an earlier test loaded.
    engine().app().assetsPath = dir.path();
    std::filesystem::create_directories(dir.path() + "/Settings");
    SampleSettings::ResetInstanceForTests();
  }
  void TearDown() override {
    SampleSettings::ResetInstanceForTests();
    EngineTest::TearDown();
  }
  void WriteAsset(const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is written out before the
    // instance is read.
    std::ofstream(dir.path() + "/Settings/SampleSettings.json") << text;
  }
  TempDir dir;
};

TEST_F(SingletonTest, ComponentIsCreatedOnceAndLogsOneLine) {
  LogCapture info;
  Detector* first = Detector::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Detector");
  EXPECT_EQ(Detector::Instance(), first);
  EXPECT_EQ(info.lines, (std::vector<std::string>{"Create singleton object: Detector"}));
  EXPECT_EQ(first->validAwakes, 1);
}

TEST_F(SingletonTest, DuplicateRemovesItselfOnly) {
  Detector* first = Detector::Instance();
  GameObject* other = GameObject::Create("other");
  Detector* duplicate = other->AddComponent<Detector>();
  EXPECT_EQ(duplicate->validAwakes, 0);
  Step();
  EXPECT_EQ(other->GetComponent<Detector>(), nullptr);
  EXPECT_EQ(GameObject::Find("other"), other) << "the object stays";
  EXPECT_EQ(Detector::Instance(), first);
}

TEST_F(SingletonTest, SettingsWithoutAssetUseDefaultsAndInitOnce) {
  EXPECT_FALSE(SampleSettings::Exists());
  SampleSettings& s = SampleSettings::Instance();
  EXPECT_FLOAT_EQ(s.interval, 2.5f);
  EXPECT_EQ(s.initCalls, 1);
  s.Init();
  EXPECT_EQ(SampleSettings::Instance().initCalls, 1);
  EXPECT_EQ(SampleSettings::GetResourcesPath(), "Settings/SampleSettings");
}

TEST_F(SingletonTest, SettingsAssetFillsFields) {
  // interval is a whole number going into a float, and tuning leaves out label, which must keep
  // its default.
  WriteAsset(R"({"showsDebugLog": true, "interval": 4, "names": ["a","b"], "tuning": {"level": 3}})");
  EXPECT_TRUE(SampleSettings::Exists());
  EXPECT_FALSE(SampleSettings::IsLoaded()) << "Exists does not set the instance";
  SampleSettings& s = SampleSettings::Instance();
  EXPECT_TRUE(s.showsDebugLog);
  EXPECT_FLOAT_EQ(s.interval, 4.0f);
  EXPECT_EQ(s.names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s.tuning.level, 3);
  EXPECT_EQ(s.tuning.label, "none");
}

TEST_F(SingletonTest, BadSettingsLogOneErrorAndKeepDefaults) {
  struct Case {
    const char* text;
    const char* mention;
  };
  const Case cases[] = {
      {"{ not json", "SampleSettings.json"},
      {R"({"interval": "fast"})", "interval"},
      {R"({"names": [1, 2]})", "names"},
      {R"({"tuning": {"level": "high"}})", "level"},
  };
  for (const Case& c : cases) {
    // The instance stays loaded between passes, so without a reset the later texts would not be
    // read.
    SampleSettings::ResetInstanceForTests();
    WriteAsset(c.text);
    LogCapture errors(LogLevel::Error);
    SampleSettings& s = SampleSettings::Instance();
    ASSERT_EQ(errors.lines.size(), 1u) << c.text;
    EXPECT_NE(errors.lines[0].find(c.mention), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("SampleSettings"), std::string::npos);
    EXPECT_FLOAT_EQ(s.interval, 2.5f);
    // The wrongly typed list [1, 2] must leave names empty, not half filled.
    EXPECT_TRUE(s.names.empty());
    EXPECT_EQ(s.tuning.level, 1);
  }
}

}  // namespace
